#pragma once
// Orientation as a unit quaternion, scalar first (w, x, y, z); the identity is (1, 0, 0, 0).
#include "physics/PhysVector3.h"

namespace Nimbic {

struct PhysQuaternion {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  PhysQuaternion() = default;
  PhysQuaternion(float aw, float ax, float ay, float az) : w(aw), x(ax), y(ay), z(az) {}

  PhysQuaternion operator+(const PhysQuaternion& o) const { return {w + o.w, x + o.x, y + o.y, z + o.z}; }
  PhysQuaternion operator*(float s) const { return {w * s, x * s, y * s, z * s}; }
  bool operator==(const PhysQuaternion& o) const { return w == o.w && x == o.x && y == o.y && z == o.z; }
};

// Hamilton product a ⊗ b.
inline PhysQuaternion HamiltonProduct(const PhysQuaternion& a, const PhysQuaternion& b) {
  return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
          a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// q + 0.5 × ((0, spin) ⊗ base): one explicit Euler step of an orientation under a world-frame spin
// (the spin already multiplied by the step length). The result is not normalised.
inline PhysQuaternion AdvanceOrientation(const PhysQuaternion& q, const PhysVector3& spin,
                                         const PhysQuaternion& base) {
  const PhysQuaternion product = HamiltonProduct(PhysQuaternion(0.0f, spin.x, spin.y, spin.z), base);
  return q + product * 0.5f;
}

// Each component times 1 / √(w² + x² + y² + z²).
inline PhysQuaternion Normalised(const PhysQuaternion& q) {
  const float inverseLength = 1.0f / std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  return q * inverseLength;
}

}  // namespace Nimbic
