#pragma once
// A game object: a row of component slots indexed by component type name.
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace Nimbic {

class Object {
 public:
  Object();
  // Components outlive their object only as orphans: their owner is cleared.
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The component in the type's slot, or the EmptyComponent.
  Component* Get(std::string_view typeName) const;
  bool Has(std::string_view typeName) const;
  // Puts component in the type's slot, replacing what was there; unknown names are ignored. A
  // component owned by another object is accepted too: whichever object it sits in, its slots
  // are emptied when it dies.
  void AddComponent(Component* component, std::string_view typeName);

  std::size_t SlotCount() const { return mSlots.size(); }

 private:
  friend class Component;
  void Adopt(Component* component);
  void Forget(const Component* component);
  void ClearSlotsHolding(const Component* component);

  std::vector<Component*> mSlots;
  // Every live component created with this object as owner, slotted or replaced.
  std::vector<Component*> mMembers;
  // Live components of other owners (or none) that were added to this object's slots.
  std::vector<Component*> mGuests;
};

}  // namespace Nimbic
