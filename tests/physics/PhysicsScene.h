#pragma once
// A physics system with the manager's gravity, for scene tests: bodies are made in it and it is
// stepped frame by frame.
#include <memory>

#include "physics/LinearDownwardGravity.h"
#include "physics/PhysicsSystem.h"

namespace Nimbic::Testing {

class PhysicsScene {
 public:
  PhysicsScene() {
    mSystem.GetGlobalForces().AddForceGenerator("gravity", std::make_unique<LinearDownwardGravity>(-20.0f));
  }
  PhysicsSystem& System() { return mSystem; }
  // Frames of exactly one step each.
  void RunSteps(int steps) {
    for (int k = 0; k < steps; ++k) mSystem.Update(PhysicsSystem::kStepLength);
  }

 private:
  PhysicsSystem mSystem;
};

}  // namespace Nimbic::Testing
