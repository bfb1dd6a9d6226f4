#pragma once
// Orientation helpers shared by the body classes.
#include "physics/PhysMatrix4.h"

namespace Nimbic {

// Rotation about x, then y, then z (row vectors: X · Y · Z), angles in radians.
PhysQuaternion QuaternionFromAnglesXYZ(const PhysVector3& angles);

// Spherical interpolation from `from` (alpha <= 0) to `to` (alpha >= 1) along the shorter arc;
// nearly equal rotations are blended linearly and normalised.
PhysQuaternion Slerp(const PhysQuaternion& from, const PhysQuaternion& to, float alpha);

// The rotation with position as translation: body points to world points.
PhysMatrix4 RigidTransform(const PhysMatrix4& rotation, const PhysVector3& position);

}  // namespace Nimbic
