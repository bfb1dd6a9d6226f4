// Results of the math helpers against values worked out by hand from the D3DX definitions
// (left-handed, row vectors, translation in the last row).
#include <gtest/gtest.h>

#include <cmath>

#include "math/MathTypes.h"

namespace Nimbic {
namespace {

// With kTolerance at 1e-6, the cosine of kPi / 2 is close enough to zero for exact 0 entries to
// match.
constexpr float kPi = 3.14159265f;
constexpr float kTolerance = 1e-6f;

// Failures name the element as m11 to m44, counting rows and columns from 1.
void ExpectMatrixNear(const Matrix& expected, const Matrix& actual, const std::string& what) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(expected.m[row][column], actual.m[row][column], kTolerance)
          << what << " at m" << row + 1 << column + 1;
    }
  }
}

struct MatrixCase {
  const char* what;
  Matrix actual;
  Matrix expected;
};

TEST(MathTest, MatrixBuildersMatchHandComputedResults) {
  // Worked values follow. Perspective uses yScale = cot(fov / 2) and xScale = yScale / aspect,
  // with z terms zf / (zf − zn) and −zn·zf / (zf − zn); for 1 to 101 these are 1.01 and −1.01.
  // Ortho uses 2/w, 2/h, 1/(zf − zn) and −zn/(zf − zn); for (4, 2, 1, 11) these are 0.5, 1, 0.1
  // and −0.1. Looking from +x gives x axis (0, 0, 1), z axis (−1, 0, 0) and last row (0, 0, 1, 1).
  const MatrixCase cases[] = {
      {"RotationX(90)", MatrixRotationX(kPi / 2), {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
      {"RotationY(90)", MatrixRotationY(kPi / 2), {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
      {"RotationZ(90)", MatrixRotationZ(kPi / 2), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"YawPitchRoll(90, 0, 0) is a yaw", MatrixRotationYawPitchRoll(kPi / 2, 0, 0), MatrixRotationY(kPi / 2)},
      {"YawPitchRoll(0, 0, 90) is a roll", MatrixRotationYawPitchRoll(0, 0, kPi / 2), MatrixRotationZ(kPi / 2)},
      {"YawPitchRoll(90, 90, 0): pitch first, then yaw", MatrixRotationYawPitchRoll(kPi / 2, kPi / 2, 0),
       {0, 0, -1, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
      {"Translation", MatrixTranslation(1, 2, 3), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
      {"LookAtLH from -5 z to the origin", MatrixLookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0}),
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1}},
      {"LookAtLH from +x to the origin", MatrixLookAtLH({1, 0, 0}, {0, 0, 0}, {0, 1, 0}),
       {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1}},
      {"PerspectiveFovLH(90, 1, 1, 101)", MatrixPerspectiveFovLH(kPi / 2, 1, 1, 101),
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0}},
      {"PerspectiveFovLH(60, 2, 0.5, 10)", MatrixPerspectiveFovLH(kPi / 3, 2, 0.5f, 10),
       {0.8660254f, 0, 0, 0, 0, 1.7320508f, 0, 0, 0, 0, 1.0526316f, 1, 0, 0, -0.5263158f, 0}},
      {"OrthoLH(800, 600, 0, 1)", MatrixOrthoLH(800, 600, 0, 1),
       {0.0025f, 0, 0, 0, 0, 0.0033333334f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"OrthoLH(4, 2, 1, 11)", MatrixOrthoLH(4, 2, 1, 11), {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.1f, 0, 0, 0, -0.1f, 1}},
      {"Transpose", MatrixTranspose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
       {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}},
      {"Quaternion of 90 about y", MatrixRotationQuaternion({0, 0.70710677f, 0, 0.70710677f}),
       MatrixRotationY(kPi / 2)},
  };
  for (const MatrixCase& c : cases) ExpectMatrixNear(c.expected, c.actual, c.what);
}

TEST(MathTest, RowVectorsTransformWithTranslationInTheLastRow) {
  // With row vectors the left matrix applies first. (0, 0, 1) turns to (1, 0, 0) and then moves 10
  // along x to 11, while a normal ignores the translation.
  const Matrix move = MatrixRotationY(kPi / 2) * MatrixTranslation(10, 0, 0);
  const Vector3 point = Vec3TransformCoord({0, 0, 1}, move);
  EXPECT_NEAR(point.x, 11, kTolerance);
  EXPECT_NEAR(point.y, 0, kTolerance);
  EXPECT_NEAR(point.z, 0, kTolerance);
  const Vector3 direction = Vec3TransformNormal({0, 0, 1}, move);
  EXPECT_NEAR(direction.x, 1, kTolerance);
  EXPECT_NEAR(direction.z, 0, kTolerance);
  // The perspective projection puts the near plane at depth 0 and the far plane at 1.
  const Matrix projection = MatrixPerspectiveFovLH(kPi / 2, 1, 1, 101);
  // Near plane: (1 × 1.01 − 1.01) / 1 = 0. Far plane: (101 × 1.01 − 1.01) / 101 = 1.
  EXPECT_NEAR(Vec3TransformCoord({0, 0, 1}, projection).z, 0, kTolerance);
  EXPECT_NEAR(Vec3TransformCoord({0, 0, 101}, projection).z, 1, kTolerance);
}

TEST(MathTest, FourComponentRowVectorsKeepTheirWeight) {
  const Matrix move = MatrixRotationY(kPi / 2) * MatrixTranslation(10, 0, 0);
  // w = 1 picks up the translation. A w of 0 does not, so (0, 0, 2, 0) only rotates to (2, 0, 0).
  const Vector4 point = Vec4Transform({0, 0, 1, 1}, move);
  EXPECT_NEAR(point.x, 11, kTolerance);
  EXPECT_NEAR(point.z, 0, kTolerance);
  EXPECT_EQ(point.w, 1);
  const Vector4 direction = Vec4Transform({0, 0, 2, 0}, move);
  EXPECT_NEAR(direction.x, 2, kTolerance);
  EXPECT_EQ(direction.w, 0);
  // w is scaled, not divided out as for three-component points.
  const Vector4 scaled = Vec4Transform({1, 2, 3, 1}, MatrixScaling(2, 2, 2) * MatrixTranslation(0, 0, 0));
  EXPECT_EQ(scaled, Vector4(2, 4, 6, 1));
}

TEST(MathTest, VectorsDivideByMultiplyingWithTheInverse) {
  // Division multiplies by the reciprocal, so the results compare exactly equal. Dividing by zero
  // yields infinity under IEEE float rules.
  EXPECT_EQ(Vector3(1, 2, 3) / 3.0f, Vector3(1, 2, 3) * (1.0f / 3.0f));
  EXPECT_EQ(Vector2(4, 8) / 4.0f, Vector2(1, 2));
  EXPECT_EQ(2.0f * Vector4(1, 2, 3, 4), Vector4(2, 4, 6, 8));
  EXPECT_EQ(-Vector2(1, -2) + Vector2(1, 1), Vector2(0, 3));
  EXPECT_TRUE(std::isinf((Vector3(1, 2, 3) / 0.0f).x));
}

struct SlerpCase {
  const char* what;
  Quaternion from, to;
  float t;
  Quaternion expected;
};

TEST(MathTest, QuaternionSlerpTakesTheShorterArc) {
  const Quaternion identity(0, 0, 0, 1);
  const Quaternion quarterTurnY(0, 0.70710677f, 0, 0.70710677f);
  const Quaternion negatedQuarterTurnY(0, -0.70710677f, 0, -0.70710677f);
  const Quaternion eighthTurnY(0, 0.38268343f, 0, 0.92387953f);
  // q and −q are the same rotation, so slerp to the negated end takes the shorter arc to the same
  // 45° result (sin 22.5° ≈ 0.38268, cos 22.5° ≈ 0.92388). Nearly equal ends blend linearly, so
  // the midpoint is (0, 0.00005, 0, 1).
  const SlerpCase cases[] = {
      {"start", identity, quarterTurnY, 0.0f, identity},
      {"end", identity, quarterTurnY, 1.0f, quarterTurnY},
      {"half way is 45 degrees", identity, quarterTurnY, 0.5f, eighthTurnY},
      {"the negated end is the same rotation", identity, negatedQuarterTurnY, 0.5f, eighthTurnY},
      {"nearly equal rotations blend linearly", identity, {0, 0.0001f, 0, 1}, 0.5f, {0, 0.00005f, 0, 1}},
  };
  for (const SlerpCase& c : cases) {
    const Quaternion q = QuaternionSlerp(c.from, c.to, c.t);
    EXPECT_NEAR(q.x, c.expected.x, kTolerance) << c.what;
    EXPECT_NEAR(q.y, c.expected.y, kTolerance) << c.what;
    EXPECT_NEAR(q.z, c.expected.z, kTolerance) << c.what;
    EXPECT_NEAR(q.w, c.expected.w, kTolerance) << c.what;
  }
}

TEST(MathTest, YawPitchRollQuaternionAgreesWithTheMatrix) {
  // The mixed and large angles make the quaternion builder agree with the matrix builder beyond
  // single-axis turns.
  const float angles[][3] = {{0.3f, 0, 0}, {0, 0.7f, 0}, {0, 0, -1.1f}, {0.4f, -0.9f, 2.0f}, {3.0f, 1.2f, -0.5f}};
  for (const auto& a : angles) {
    ExpectMatrixNear(MatrixRotationYawPitchRoll(a[0], a[1], a[2]),
                     MatrixRotationQuaternion(QuaternionRotationYawPitchRoll(a[0], a[1], a[2])), "yaw-pitch-roll");
  }
}

TEST(MathTest, NormalizeLeavesZeroAtZero) {
  // A zero vector normalizes to zero, not NaN. (3, 4, 0) has length 5, giving 0.6 and 0.8.
  EXPECT_EQ(Vec3Normalized({0, 0, 0}), Vector3(0, 0, 0));
  const Vector3 unit = Vec3Normalized({3, 4, 0});
  EXPECT_NEAR(unit.x, 0.6f, kTolerance);
  EXPECT_NEAR(unit.y, 0.8f, kTolerance);
  EXPECT_EQ(unit.z, 0.0f);
  const Vector3 cross = Vec3Cross({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(cross, Vector3(0, 0, 1));
}

}  // namespace
}  // namespace Nimbic
