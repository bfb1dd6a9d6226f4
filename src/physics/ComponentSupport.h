#pragma once
// What every physics component shares: the way to its system, the conversions between the
// script math values and the physics values, and the checked read of a body's contact list.
#include <cstdint>

#include "math/MathTypes.h"
#include "physics/CollisionEntry.h"
#include "physics/PhysMatrix4.h"

namespace Nimbic {

class PhysicsObject;
class PhysicsSystem;

// The system of the manager named "Physics". Without one (no engine, or no such manager) the
// failure is logged and a spare system stands in, so a component can always be built.
PhysicsSystem& FindPhysicsSystem();

inline PhysVector3 ToPhysVector3(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToVector3(const PhysVector3& v) { return {v.x, v.y, v.z}; }
Matrix ToMatrix(const PhysMatrix4& m);

// The entry at index, or an empty entry with a logged message when index is outside the list.
CollisionEntry CollisionAt(const PhysicsObject& body, int index, const char* className);

}  // namespace Nimbic
