#pragma once
// The vector, matrix and quaternion values shared by scripts, graphics and physics. Layouts and
// results follow the D3DX conventions: left-handed, row vectors (v' = v * M), translation in
// the last row, angles in radians.
#include <string>

namespace Nimbic {

// Division multiplies by the inverse, as D3DX does.
struct Vector2 {
  float x = 0.0f, y = 0.0f;
  Vector2() = default;
  Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2 operator+(const Vector2& b) const { return {x + b.x, y + b.y}; }
  Vector2 operator-(const Vector2& b) const { return {x - b.x, y - b.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return *this * (1.0f / s); }
  bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  Vector3() = default;
  Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
  Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return *this * (1.0f / s); }
  Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
  bool operator==(const Vector3&) const = default;
};

struct Vector4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
  Vector4() = default;
  Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  Vector4 operator+(const Vector4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
  Vector4 operator-(const Vector4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
  Vector4 operator-() const { return {-x, -y, -z, -w}; }
  Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  Vector4 operator/(float s) const { return *this * (1.0f / s); }
  bool operator==(const Vector4&) const = default;
};

inline Vector2 operator*(float s, const Vector2& v) { return v * s; }
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }
inline Vector4 operator*(float s, const Vector4& v) { return v * s; }

// Rotation as (x, y, z, w) with w the scalar part.
struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
  Quaternion() = default;
  Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

// 4x4 floats, m[row][column]; default-constructed as the identity.
struct Matrix {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Matrix() = default;
  Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
         float m32, float m33, float m34, float m41, float m42, float m43, float m44);
  Matrix operator*(const Matrix& b) const;
  bool operator==(const Matrix& b) const;
};

float Vec3Dot(const Vector3& a, const Vector3& b);
Vector3 Vec3Cross(const Vector3& a, const Vector3& b);
float Vec3Length(const Vector3& a);
// A zero vector stays zero.
Vector3 Vec3Normalized(const Vector3& a);
// v * M with w = 1, divided by the resulting w.
Vector3 Vec3TransformCoord(const Vector3& v, const Matrix& m);
// v * M with w = 0 (directions).
Vector3 Vec3TransformNormal(const Vector3& v, const Matrix& m);
// v * M, all four components.
Vector4 Vec4Transform(const Vector4& v, const Matrix& m);

Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixScaling(float x, float y, float z);
Matrix MatrixRotationX(float angle);
Matrix MatrixRotationY(float angle);
Matrix MatrixRotationZ(float angle);
// Roll about z, then pitch about x, then yaw about y.
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
Matrix MatrixRotationQuaternion(const Quaternion& q);
Matrix MatrixTranspose(const Matrix& m);
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
// Depth maps near..far to 0..1.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
Matrix MatrixOrthoLH(float width, float height, float zNear, float zFar);

Quaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll);
Quaternion QuaternionNormalized(const Quaternion& q);
// Along the shorter arc; nearly equal rotations interpolate linearly.
Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t);

}  // namespace Nimbic
