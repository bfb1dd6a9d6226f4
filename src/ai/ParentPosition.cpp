/*
 * Returns the owner's position from its Physics component's GetPosition, called by name; with no
 * owner, a default Vector3.
 */
#include "ai/ParentPosition.h"

#include "engine/Component.h"
#include "engine/Object.h"

namespace Nimbic {

Vector3 ParentPosition(const Component& component) {
  Object* parent = component.GetOwner();
  if (!parent) return {};
  return CallNamed<Vector3()>(*parent->Get("Physics"), "GetPosition");
}

}  // namespace Nimbic
