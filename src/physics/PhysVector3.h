#pragma once
// The physics vector: three floats, y up. Every operation is written out component by component
// so that results are the same on every build (the order of float operations is the result).
#include <cmath>

namespace Nimbic {

struct PhysVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  PhysVector3() = default;
  PhysVector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  // From the script math vectors (the binding layer's conversions): x, y, and z where there is one.
  template <class V>
    requires requires(const V& v) { v.x + v.y; }
  explicit PhysVector3(const V& v) : x(v.x), y(v.y) {
    if constexpr (requires { v.z; }) z = v.z;
  }

  PhysVector3 operator+(const PhysVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  PhysVector3 operator-(const PhysVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  PhysVector3 operator-() const { return {-x, -y, -z}; }
  PhysVector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  PhysVector3& operator+=(const PhysVector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  PhysVector3& operator-=(const PhysVector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  PhysVector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  bool operator==(const PhysVector3& o) const { return x == o.x && y == o.y && z == o.z; }
};

inline PhysVector3 operator*(float s, const PhysVector3& v) { return {s * v.x, s * v.y, s * v.z}; }

inline float Dot(const PhysVector3& a, const PhysVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline PhysVector3 Cross(const PhysVector3& a, const PhysVector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(const PhysVector3& v) { return std::sqrt(Dot(v, v)); }

inline bool IsFinite(const PhysVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace Nimbic
