#pragma once
// The local pose of a skeleton: one entry per bone in bone index order, relative to the parent.
#include <vector>

#include "math/MathTypes.h"

namespace Nimbic {

struct PoseEntry {
  Vector3 translation;
  Quaternion rotation;
};
static_assert(sizeof(PoseEntry) == 28);

using Pose = std::vector<PoseEntry>;

// Rotation a followed by rotation b (the Hamilton product b·a).
Quaternion QuaternionFollowedBy(const Quaternion& a, const Quaternion& b);
// The inverse of a rotation; a zero quaternion stays zero.
Quaternion QuaternionInverse(const Quaternion& q);
// q·v·q⁻¹ with v as a pure quaternion.
Vector3 RotateVector(const Quaternion& q, const Vector3& v);
// The rotation matrix of the entry's rotation with its translation as the translation row.
Matrix PoseEntryMatrix(const PoseEntry& entry);

}  // namespace Nimbic
