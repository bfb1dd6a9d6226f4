/*
 * Maps component type names to slots on each object and keeps pointers on both sides consistent as
 * components and objects die. Get resolves a name through GetComponentTypeIndex and falls back to
 * the EmptyComponent. A component knows its owner, which lists it in mMembers, and every other
 * object holding it, which lists it in mGuests. Whichever side dies first removes itself from the
 * other's lists.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/ComponentTypeRegistry.h"
#include "engine/Log.h"

namespace Nimbic {

namespace {
constexpr std::size_t kInitialSlots = 10;
}

Component::Component(Object* owner) : mOwner(owner) {
  if (mOwner) mOwner->Adopt(this);
}

// Holders' slots are emptied so they never point at this dead component; the owner's slots are
// emptied through Forget.
Component::~Component() {
  if (mOwner) mOwner->Forget(this);
  for (Object* holder : mHolders) {
    holder->ClearSlotsHolding(this);
    std::erase(holder->mGuests, this);
  }
}

EmptyComponent& EmptyComponent::Instance() {
  static EmptyComponent instance;
  return instance;
}

Object::Object() : mSlots(kInitialSlots, &EmptyComponent::Instance()) {}

// Orphaning members and leaving guests' holder lists means a component dying later never touches
// this freed object.
Object::~Object() {
  for (Component* component : mMembers) component->mOwner = nullptr;
  for (Component* guest : mGuests) std::erase(guest->mHolders, this);
}

Component* Object::Get(std::string_view typeName) const {
  const auto index = GetComponentTypeIndex(typeName);
  // An index past the row means nothing was ever added for that type.
  if (!index || *index >= mSlots.size()) return &EmptyComponent::Instance();
  return mSlots[*index];
}

bool Object::Has(std::string_view typeName) const { return Get(typeName) != &EmptyComponent::Instance(); }

void Object::AddComponent(Component* component, std::string_view typeName) {
  const auto index = GetComponentTypeIndex(typeName);
  if (!index) {
    Log(LogOnce, "AddComponent: no component type '%.*s' (component types are the manager names).\n",
        static_cast<int>(typeName.size()), typeName.data());
    return;
  }
  if (!component) return;
  // New slots are filled with the EmptyComponent, so Get never returns null.
  if (*index >= mSlots.size()) mSlots.resize(*index + 1, &EmptyComponent::Instance());
  mSlots[*index] = component;
  // Only guests are tracked: members empty their slots through Forget, the shared EmptyComponent
  // never dies, and the find keeps a guest from being listed twice.
  if (component->mOwner != this && component != &EmptyComponent::Instance() && std::find(mGuests.begin(), mGuests.end(), component) == mGuests.end()) {
    mGuests.push_back(component);
    component->mHolders.push_back(this);
  }
}

void Object::Adopt(Component* component) { mMembers.push_back(component); }

void Object::Forget(const Component* component) {
  ClearSlotsHolding(component);
  std::erase(mMembers, component);
}

void Object::ClearSlotsHolding(const Component* component) {
  for (Component*& slot : mSlots) {
    if (slot == component) slot = &EmptyComponent::Instance();
  }
}

}  // namespace Nimbic
