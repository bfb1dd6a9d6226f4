#pragma once
// Part of a game object. Components reach their siblings by named calls through the owning
// Object's slots.
#include "engine/RTTI_Object.h"
#include <vector>

#include "engine/TrackedObject.h"

namespace Nimbic {

class Object;

class Component : public RTTI_Object, public TrackedObject {
 public:
  explicit Component(Object* owner);
  // Leaves no dangling pointer behind in any object's slots.
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object* GetOwner() const { return mOwner; }

 private:
  friend class Object;
  Object* mOwner;
  // Objects other than the owner whose slots may hold this component (a component can be added
  // to any object); each is told when the component dies.
  std::vector<Object*> mHolders;
};

// Stands in every empty slot: no table, no owner, so named calls through it yield defaults.
class EmptyComponent final : public Component {
 public:
  static EmptyComponent& Instance();

 private:
  EmptyComponent() : Component(nullptr) {}
};

}  // namespace Nimbic
