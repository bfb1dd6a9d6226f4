#pragma once
// Part of a game object. Components reach their siblings by named calls through the owning
// Object's slots.
#include "engine/RTTI_Object.h"

namespace Nimbic {

class Object;

class Component : public RTTI_Object {
 public:
  explicit Component(Object* owner);
  // Leaves no dangling pointer behind in the owner's slots.
  ~Component() override;

  Object* GetOwner() const { return mOwner; }

 private:
  friend class Object;
  Object* mOwner;
};

// Stands in every empty slot: no table, no owner, so named calls through it yield defaults.
class EmptyComponent final : public Component {
 public:
  static EmptyComponent& Instance();

 private:
  EmptyComponent() : Component(nullptr) {}
};

}  // namespace Nimbic
