#pragma once
// A scene whose end state is recorded once as a hash: a pile of boxes of mixed sizes tumbling onto
// a floor and a ramp, with an avatar walking into it, for 500 steps, with sleeping on and off. The sanitizer test build and
// the Release benchmark build both check the same constant, so a change in results shows up in
// either, and a compiler or build option that changes a single bit is caught.
//
// When a change alters results on purpose, run the test, take the hash it prints and record it here.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "physics/Avatar.h"
#include "physics/DynamicObject.h"
#include "physics/LinearDownwardGravity.h"
#include "physics/PhysicsSystem.h"
#include "physics/StaticObject.h"

namespace Nimbic::Testing {

// With sleeping (the default): boxes come to rest on the floor before the avatar reaches them, sleep,
// and are woken by it.
constexpr std::uint64_t kDeterminismSceneHash = 0xa627b503eac7ea6aull;
// With sleeping off: every body is stepped all the way.
constexpr std::uint64_t kDeterminismSceneHashAwake = 0x9eb4abccb9c42622ull;

// FNV-1a over the bits of every body's state, in id order.
inline std::uint64_t HashStates(const PhysicsSystem& system) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const auto& [id, body] : system.GetBodies()) {
    BodyState state;
    body->GetState(state);
    const float values[] = {state.position.x,        state.position.y,        state.position.z,
                            state.orientation.w,     state.orientation.x,     state.orientation.y,
                            state.orientation.z,     state.velocity.x,        state.velocity.y,
                            state.velocity.z,        state.angularVelocity.x, state.angularVelocity.y,
                            state.angularVelocity.z};
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    hash = (hash ^ static_cast<std::uint64_t>(id)) * 1099511628211ull;
  }
  return hash;
}

class DeterminismScene {
 public:
  static constexpr int kSteps = 500;

  explicit DeterminismScene(bool sleeping) {
    mSystem.SetSleeping(sleeping);
    mSystem.GetGlobalForces().AddForceGenerator("gravity", std::make_unique<LinearDownwardGravity>(-20.0f));
    mFloor = std::make_unique<StaticObject>(mSystem, PhysVector3(0, -0.5f, 0), PhysVector3(0, 0, 0),
                                            PhysVector3(30, 1, 30));
    mRamp = std::make_unique<StaticObject>(mSystem, PhysVector3(4, 0, 0), PhysVector3(0, 0, 0.4f),
                                           PhysVector3(4, 0.5f, 4));
    for (int i = 0; i < 12; ++i) {
      const PhysVector3 centre(0.35f * (i % 4) - 0.6f, 1.0f + 1.1f * i, 0.3f * (i % 3) - 0.3f);
      const PhysVector3 size(0.6f + 0.2f * (i % 3), 0.5f + 0.15f * (i % 4), 0.7f + 0.1f * (i % 5));
      mBoxes.push_back(std::make_unique<DynamicObject>(mSystem, centre, size));
      mBoxes.back()->SetOrientation({0.3f * i, 0.17f * i, -0.21f * i});
    }
    mAvatar = std::make_unique<Avatar>(mSystem, PhysVector3(-5, 1, 0.2f), 2.0f, 0.5f, 0.6f, 80.0f);
  }
  ~DeterminismScene() {
    mAvatar.reset();
    mBoxes.clear();
    mRamp.reset();
    mFloor.reset();
  }

  void Step() {
    mAvatar->Move({2.5f, 0, 0});
    mSystem.Update(PhysicsSystem::kStepLength);
  }
  std::uint64_t Hash() const { return HashStates(mSystem); }
  const PhysicsSystem& System() const { return mSystem; }

 private:
  PhysicsSystem mSystem;
  std::unique_ptr<StaticObject> mFloor, mRamp;
  std::vector<std::unique_ptr<DynamicObject>> mBoxes;
  std::unique_ptr<Avatar> mAvatar;
};

inline std::uint64_t RunDeterminismScene(bool sleeping = true) {
  DeterminismScene scene(sleeping);
  for (int step = 0; step < DeterminismScene::kSteps; ++step) scene.Step();
  return scene.Hash();
}

}  // namespace Nimbic::Testing
