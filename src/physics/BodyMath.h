#pragma once
// Orientation helpers shared by the body classes.
#include "physics/PhysMatrix4.h"

namespace Nimbic {

// A body's orientation q and its rotation: the integrator turns q with the angular velocity on the
// left, and the contact rows and point velocities take FromQuaternion(q) as the map from world to
// body. So the body's own rotation (body to world, row vectors) is the transpose of that matrix,
// the angular velocity and the inverse inertia live in the body frame together, and the body turns
// about the negated angular velocity.
PhysMatrix4 BodyRotation(const PhysQuaternion& orientation);

// The orientation whose BodyRotation is the rotation about x, then y, then z (row vectors:
// X · Y · Z), angles in radians.
PhysQuaternion OrientationFromAnglesXYZ(const PhysVector3& angles);

// Spherical interpolation from `from` (alpha <= 0) to `to` (alpha >= 1) along the shorter arc;
// nearly equal rotations are blended linearly and normalised.
PhysQuaternion Slerp(const PhysQuaternion& from, const PhysQuaternion& to, float alpha);

// The rotation with position as translation: body points to world points.
PhysMatrix4 RigidTransform(const PhysMatrix4& rotation, const PhysVector3& position);

}  // namespace Nimbic
