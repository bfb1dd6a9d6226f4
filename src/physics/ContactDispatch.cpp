/*
 * Maps pairs of body type ids to contact handlers in a nested map, which the constructor fills
 * with seven entries. Lookup tries the pair as given, then reversed, and flags the reversal so the
 * caller passes the bodies in the handler's order.
 */
#include "physics/ContactDispatch.h"

#include "physics/ContactHandlers.h"
#include "physics/PhysicsTypeId.h"

namespace Nimbic {

// Incomplete declarations are enough here, since these types serve only as template arguments to
// PhysicsTypeId.
class DynamicObject;
class StaticObject;
class StaticMesh;
class Avatar;

ContactDispatch::ContactDispatch() {
  Add(PhysicsTypeId<DynamicObject>(), PhysicsTypeId<DynamicObject>(), &ContactHandlers::DynamicDynamic);
  Add(PhysicsTypeId<DynamicObject>(), PhysicsTypeId<StaticObject>(), &ContactHandlers::DynamicStatic);
  Add(PhysicsTypeId<DynamicObject>(), PhysicsTypeId<StaticMesh>(), &ContactHandlers::DynamicMesh);
  Add(PhysicsTypeId<Avatar>(), PhysicsTypeId<StaticMesh>(), &ContactHandlers::AvatarMesh);
  Add(PhysicsTypeId<Avatar>(), PhysicsTypeId<DynamicObject>(), &ContactHandlers::AvatarDynamic);
  Add(PhysicsTypeId<Avatar>(), PhysicsTypeId<StaticObject>(), &ContactHandlers::AvatarStatic);
  Add(PhysicsTypeId<Avatar>(), PhysicsTypeId<Avatar>(), &ContactHandlers::AvatarAvatar);
}

void ContactDispatch::Add(int firstType, int secondType, ContactHandler handler) {
  // Adding the same ordered pair again overwrites its handler.
  mTable[firstType][secondType] = handler;
}

ContactHandler ContactDispatch::Lookup(int typeA, int typeB, bool& swap) const {
  swap = false;
  if (auto first = mTable.find(typeA); first != mTable.end()) {
    if (auto second = first->second.find(typeB); second != first->second.end()) return second->second;
  }
  // Example: Lookup(StaticMesh, Avatar) misses in the first row, then finds the (Avatar,
  // StaticMesh) entry here and sets swap.
  if (auto first = mTable.find(typeB); first != mTable.end()) {
    if (auto second = first->second.find(typeA); second != first->second.end()) {
      swap = true;
      return second->second;
    }
  }
  // Pairs with no entry, such as two static objects, get null.
  return nullptr;
}

}  // namespace Nimbic
