/*
 * Row-major 4x4 matrices used with row vectors: a vector multiplies on the left, translation sits
 * in the fourth row, and a product a * b applies a first, then b. The builders make left-handed
 * view and projection matrices and rotations, and quaternions convert to matrices and interpolate
 * by slerp. Zero-length vectors and quaternions normalize to zero rather than dividing by zero.
 */
#include "math/MathTypes.h"

#include <cmath>

namespace Nimbic {

Matrix::Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
               float m32, float m33, float m34, float m41, float m42, float m43, float m44)
    : m{{m11, m12, m13, m14}, {m21, m22, m23, m24}, {m31, m32, m33, m34}, {m41, m42, m43, m44}} {}

// Each entry is row i of this times column j of b, so v * (a * b) equals (v * a) * b.
Matrix Matrix::operator*(const Matrix& b) const {
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] + m[i][3] * b.m[3][j];
    }
  }
  return r;
}

// Exact float comparison with no tolerance; a NaN entry makes two matrices unequal.
bool Matrix::operator==(const Matrix& b) const {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (m[i][j] != b.m[i][j]) return false;
    }
  }
  return true;
}

// Sums in double and rounds once, so terms of very different size lose less precision.
float Vec3Dot(const Vector3& a, const Vector3& b) {
  return static_cast<float>(static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                            static_cast<double>(a.z) * b.z);
}

Vector3 Vec3Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vec3Length(const Vector3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

Vector3 Vec3Normalized(const Vector3& a) {
  const float length = Vec3Length(a);
  if (length == 0.0f) return {};
  return {a.x / length, a.y / length, a.z / length};
}

// Treats v as a point with w = 1 and divides by the resulting w; when w is exactly 0 the undivided
// result is returned.
Vector3 Vec3TransformCoord(const Vector3& v, const Matrix& m) {
  const float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
  const Vector3 r = {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
                     v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
                     v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
  return w == 0.0f ? r : Vector3{r.x / w, r.y / w, r.z / w};
}

// For directions: the fourth row, holding translation, is left out and there is no divide.
Vector3 Vec3TransformNormal(const Vector3& v, const Matrix& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

Vector4 Vec4Transform(const Vector4& v, const Matrix& m) {
  const auto column = [&](int j) { return v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + v.w * m.m[3][j]; };
  return {column(0), column(1), column(2), column(3)};
}

Matrix MatrixTranslation(float x, float y, float z) {
  Matrix r;
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Matrix MatrixScaling(float x, float y, float z) { return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}; }

// Example: an angle of pi/2 gives c = 0 and s = 1, so the row vector (0, 1, 0) maps to (0, 0, 1).
Matrix MatrixRotationX(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

Matrix MatrixRotationY(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

Matrix MatrixRotationZ(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// With row vectors, roll about Z is applied first, then pitch about X, then yaw about Y.
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
  return MatrixRotationZ(roll) * MatrixRotationX(pitch) * MatrixRotationY(yaw);
}

// The formula gives a rotation only for a unit quaternion.
Matrix MatrixRotationQuaternion(const Quaternion& q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0,  //
          2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx), 0,  //
          2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0,  //
          0, 0, 0, 1};
}

Matrix MatrixTranspose(const Matrix& a) {
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[j][i];
  }
  return r;
}

// z points from eye to at and x is up cross z; the fourth row moves the eye to the origin. If up
// is parallel to the view direction, x normalizes to zero.
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
  const Vector3 zAxis = Vec3Normalized(at - eye);
  const Vector3 xAxis = Vec3Normalized(Vec3Cross(up, zAxis));
  const Vector3 yAxis = Vec3Cross(zAxis, xAxis);
  return {xAxis.x, yAxis.x, zAxis.x, 0,  //
          xAxis.y, yAxis.y, zAxis.y, 0,  //
          xAxis.z, yAxis.z, zAxis.z, 0,  //
          -Vec3Dot(xAxis, eye), -Vec3Dot(yAxis, eye), -Vec3Dot(zAxis, eye), 1};
}

// After the divide by w, which takes view z through the 1 in the third row, zNear maps to depth 0
// and zFar to 1. Example: zNear 1 and zFar 101 give depth 1.01; at z = 101, (101 x 1.01 - 1.01) /
// 101 = 1.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  const float depth = zFar / (zFar - zNear);
  return {xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depth, 1, 0, 0, -zNear * depth, 0};
}

// Centred on the origin: x from -width/2 to width/2 maps to -1..1, and z maps to (z - zNear) /
// (zFar - zNear), with no perspective divide.
Matrix MatrixOrthoLH(float width, float height, float zNear, float zFar) {
  return {2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, 1.0f / (zFar - zNear), 0,
          0, 0, zNear / (zNear - zFar), 1};
}

// Half angles are used because a quaternion for a rotation by an angle holds that angle's
// half-angle sine and cosine.
Quaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll) {
  const float cy = std::cos(yaw / 2), sy = std::sin(yaw / 2);
  const float cp = std::cos(pitch / 2), sp = std::sin(pitch / 2);
  const float cr = std::cos(roll / 2), sr = std::sin(roll / 2);
  return {cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
          cy * cp * cr + sy * sp * sr};
}

Quaternion QuaternionNormalized(const Quaternion& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length == 0.0f) return {0, 0, 0, 0};
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// A negative dot means -b is the same rotation as b nearer to a, so b's weight is negated to take
// the shorter arc.
Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float sign = dot < 0.0f ? -1.0f : 1.0f;
  float weightA = 1.0f - t;
  float weightB = t;
  // Within 0.001 of parallel sin theta nears zero, so plain linear weights are used, without
  // renormalizing. At theta = 90 degrees and t = 0.5 both weights are sin 45 / sin 90, about
  // 0.707.
  if (1.0f - std::fabs(dot) > 0.001f) {
    const float theta = std::acos(std::fabs(dot));
    const float sinTheta = std::sin(theta);
    weightA = std::sin(theta * (1.0f - t)) / sinTheta;
    weightB = std::sin(theta * t) / sinTheta;
  }
  weightB *= sign;
  return {weightA * a.x + weightB * b.x, weightA * a.y + weightB * b.y, weightA * a.z + weightB * b.z,
          weightA * a.w + weightB * b.w};
}

}  // namespace Nimbic
