/*
 * Checks the free Vec3 helpers: distances (horizontal ones drop y), lengths, dot products and
 * arithmetic. It also covers string output to six significant digits, finding and zeroing infinite
 * or NaN components, normalization that leaves zero at zero, unit-length random directions, and
 * component access.
 */
#include "graphics/Vec3Functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Nimbic {
namespace {

TEST(Vec3FunctionsTest, DistancesAndProducts) {
  struct Case {
    const char* what;
    float actual;
    float expected;
  } cases[] = {
      {"horizontal distance ignores y", Vec3HorizontalDistance({0, 5, 0}, {3, -7, 4}), 5.0f},
      {"horizontal squared distance", Vec3HorizontalSqDistance({0, 5, 0}, {3, -7, 4}), 25.0f},
      {"distance", Vec3Distance({1, 2, 3}, {1, 2, -1}), 4.0f},
      {"squared distance", Vec3SqDistance({0, 0, 0}, {1, 2, 2}), 9.0f},
      {"length", Vec3Length({2, 3, 6}), 7.0f},
      {"squared length", Vec3SqLen({2, 3, 6}), 49.0f},
      {"dot", Vec3Dot({1, 2, 3}, {4, -5, 6}), 12.0f},
  };
  // Horizontal distance from (0, 5, 0) to (3, −7, 4) uses only dx = 3 and dz = 4, giving 5.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
  EXPECT_EQ(Vec3Add({1, 2, 3}, {1, 1, 1}), Vector3(2, 3, 4));
  EXPECT_EQ(Vec3Subtract({1, 2, 3}, {1, 1, 1}), Vector3(0, 1, 2));
  EXPECT_EQ(Vec3Scale({1, 2, 3}, -2), Vector3(-2, -4, -6));
}

TEST(Vec3FunctionsTest, ToStringUsesSixSignificantDigits) {
  EXPECT_EQ(Vec3ToString({1, 2.5f, 0}), "{ 1, 2.5, 0 }");
  EXPECT_EQ(Vec3ToString({1.0f / 3.0f, -1e7f, 123456.7f}), "{ 0.333333, -1e+07, 123457 }");
}

TEST(Vec3FunctionsTest, InvalidComponentsAreFoundAndZeroed) {
  const float infinity = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The largest finite floats count as good; only infinity and NaN fail.
  EXPECT_TRUE(Vec3IsGood({1, -3.4028235e38f, 3.4028235e38f}));
  EXPECT_FALSE(Vec3IsGood({1, infinity, 2}));
  EXPECT_FALSE(Vec3IsGood({nan, 0, 0}));
  Vector3 v(1, infinity, nan);
  Vec3MakeValid(v);
  EXPECT_EQ(v, Vector3(1, 0, 0));
}

TEST(Vec3FunctionsTest, NormalizeInPlaceAndIntoAnOutput) {
  Vector3 v(0, 0, 5);
  Vec3Normalize(v);
  EXPECT_EQ(v, Vector3(0, 0, 1));
  Vector3 zero;
  Vec3Normalize(zero);
  EXPECT_EQ(zero, Vector3(0, 0, 0));
  Vector3 out(9, 9, 9);
  // The two-argument form writes the normalized input into out, replacing its previous contents.
  Vec3Normalize(out, {0, -2, 0});
  EXPECT_EQ(out, Vector3(0, -1, 0));
}

TEST(Vec3FunctionsTest, RandomDirectionsAreUnitLength) {
  std::srand(7);
  for (int i = 0; i < 100; ++i) {
    const Vector3 v = Vec3CreateRandom();
    EXPECT_NEAR(Vec3Length(v), 1.0f, 1e-5f);
  }
}

TEST(Vec3FunctionsTest, ComponentAccess) {
  Vector3 v(1, 2, 3);
  Vec3SetX(v, 4);
  Vec3SetY(v, 5);
  Vec3SetZ(v, 6);
  EXPECT_EQ(Vec3GetX(v), 4);
  EXPECT_EQ(Vec3GetY(v), 5);
  EXPECT_EQ(Vec3GetZ(v), 6);
}

}  // namespace
}  // namespace Nimbic
