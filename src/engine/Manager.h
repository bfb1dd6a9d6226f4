#pragma once
// Every subsystem is a Manager owned by the Engine and driven through five operations:
// RegisterFunctions and BindScript, then Initialize, then every frame Update and PostUpdate.
#include "engine/RTTI_Object.h"

namespace Nimbic {

class Engine;

class Manager : public RTTI_Object {
 public:
  ~Manager() override = default;
  virtual void RegisterFunctions() {}
  virtual void BindScript() {}
  virtual void Initialize() {}
  virtual void Update() {}
  virtual void PostUpdate() {}

  Engine* GetOwner() const { return mOwner; }
  void SetOwner(Engine* owner) { mOwner = owner; }

 private:
  Engine* mOwner = nullptr;
};

// Stands in for a manager name that does not exist: it has no table, so every named call on it
// yields the caller's default.
class EmptyManager final : public Manager {
 public:
  static EmptyManager& Instance();
};

}  // namespace Nimbic
