/*
 * Helpers shared by physics components: finding the Physics manager's system or a lazily made
 * spare one, copying a physics matrix into the script matrix element by element, and reading a
 * body's collision list with a bounds check.
 */
#include "physics/ComponentSupport.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsObject.h"

namespace Nimbic {

PhysicsSystem& FindPhysicsSystem() {
  if (gEngine) {
    if (auto* physics = dynamic_cast<Physics*>(&gEngine->GetManager("Physics"))) return physics->GetSystem();
  }
  // Reached both when there is no engine and when the manager named "Physics" is not a Physics.
  Log(LogOnce, "Physics component created without a \"Physics\" manager: it lives in a detached world.\n");
  static PhysicsSystem* spare = new PhysicsSystem();  // never destroyed: components may outlive any exit order
  return *spare;
}

Matrix ToMatrix(const PhysMatrix4& m) {
  Matrix out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) out.m[row][column] = m.m[row][column];
  }
  return out;
}

CollisionEntry CollisionAt(const PhysicsObject& body, int index, const char* className) {
  const auto& collisions = body.GetCollisions();
  // The negative test comes before the cast, so a negative index is not turned into a huge size_t.
  if (index < 0 || static_cast<std::size_t>(index) >= collisions.size()) {
    Log(LogOnce, "%s.GetCollision: index %d is outside the %zu collision(s).\n", className, index, collisions.size());
    return CollisionEntry();
  }
  return collisions[static_cast<std::size_t>(index)];
}

}  // namespace Nimbic
