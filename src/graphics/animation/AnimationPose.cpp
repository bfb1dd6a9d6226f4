/*
 * Quaternion helpers for poses, all built on one Hamilton product, with components in x, y, z, w
 * order.
 */
#include "graphics/animation/AnimationPose.h"

namespace Nimbic {
namespace {

Quaternion Hamilton(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

}  // namespace

Quaternion QuaternionFollowedBy(const Quaternion& a, const Quaternion& b) { return Hamilton(b, a); }

Quaternion QuaternionInverse(const Quaternion& q) {
  const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // A zero quaternion would divide by zero. Any other gives the conjugate over the squared norm,
  // so (0,0,0,2) gives (0,0,0,0.5).
  if (norm == 0.0f) return {0, 0, 0, 0};
  return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

Vector3 RotateVector(const Quaternion& q, const Vector3& v) {
  const Quaternion r = Hamilton(Hamilton(q, Quaternion(v.x, v.y, v.z, 0.0f)), QuaternionInverse(q));
  return {r.x, r.y, r.z};
}

Matrix PoseEntryMatrix(const PoseEntry& entry) {
  Matrix m = MatrixRotationQuaternion(entry.rotation);
  // The translation goes in the fourth row, the same layout Skeleton uses for its inverse-bind
  // matrices.
  m.m[3][0] = entry.translation.x;
  m.m[3][1] = entry.translation.y;
  m.m[3][2] = entry.translation.z;
  return m;
}

}  // namespace Nimbic
