// The broadphase may only skip work: random scenes stepped with it and without it must end in
// the same state, bit for bit, with the same contacts and the same ray answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "PhysicsScene.h"
#include "physics/Avatar.h"
#include "physics/DynamicObject.h"
#include "physics/StaticMesh.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

// One random scene, built the same way (same ids) into any system.
class RandomScene {
 public:
  // Every random draw and every body creation happens in a fixed order, so the same seed builds
  // matching bodies with matching ids in both systems.
  RandomScene(unsigned seed, PhysicsSystem& system) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Uniform in [-size/2, size/2).
    const auto spread = [&](float size) { return (unit(random) - 0.5f) * size; };
    // A 30 by 30 floor whose top face is at y = 0.
    mBodies.push_back(std::make_unique<StaticObject>(system, PhysVector3(0, -0.5f, 0), PhysVector3(0, 0, 0),
                                                     PhysVector3(30, 1, 30)));
    // A bumpy triangle patch beside the floor.
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;
    // A 7 by 7 vertex grid covering x 8..14 and z -3..3, with heights from 0 to 0.3.
    for (int z = 0; z <= 6; ++z) {
      for (int x = 0; x <= 6; ++x) positions.insert(positions.end(), {8.0f + x, 0.3f * unit(random), -3.0f + z});
    }
    for (std::uint32_t z = 0; z < 6; ++z) {
      for (std::uint32_t x = 0; x < 6; ++x) {
        // Vertex index of the cell's corner; rows are 7 vertices long, so +7 is the next row. Each
        // cell becomes two triangles.
        const std::uint32_t a = z * 7 + x;
        indices.insert(indices.end(), {a, a + 7, a + 1, a + 1, a + 7, a + 8});
      }
    }
    mBodies.push_back(std::make_unique<StaticMesh>(system, positions, indices));
    // Between 12 and 21 dynamic boxes.
    const int dynamicCount = 12 + static_cast<int>(random() % 10);
    for (int k = 0; k < dynamicCount; ++k) {
      auto box = std::make_unique<DynamicObject>(
          system, PhysVector3(spread(12.0f), 0.6f + unit(random) * 6.0f, spread(12.0f)),
          PhysVector3(0.4f + unit(random), 0.4f + unit(random), 0.4f + unit(random)));
      box->SetOrientation({spread(3.0f), spread(3.0f), spread(3.0f)});
      box->SetVelocity({spread(4.0f), spread(4.0f), spread(4.0f)});
      // Boxes 3, 10 and 17 are locked, when that many exist.
      if (k % 7 == 3) box->SetLockedMode(true);
      mBodies.push_back(std::move(box));
    }
    for (int k = 0; k < 3; ++k) {
      mBodies.push_back(std::make_unique<StaticObject>(system, PhysVector3(spread(16.0f), 0.5f, spread(16.0f)),
                                                       PhysVector3(0, spread(3.0f), 0), PhysVector3(1, 1, 2)));
    }
    // Three avatars with masses 60, 80 and 100.
    for (int k = 0; k < 3; ++k) {
      auto avatar = std::make_unique<Avatar>(system, PhysVector3(spread(10.0f), 1.5f, spread(10.0f)), 2.0f, 0.5f,
                                             0.8f, 60.0f + 20.0f * k);
      mAvatars.push_back(avatar.get());
      mBodies.push_back(std::move(avatar));
    }
  }

  // Each avatar moves at speed 3 along a heading that turns 0.05 rad per frame, offset by k rad.
  // Both scenes get identical input.
  void Drive(int frame) {
    for (std::size_t k = 0; k < mAvatars.size(); ++k) {
      const float angle = 0.05f * frame + static_cast<float>(k);
      mAvatars[k]->Move({3.0f * std::cos(angle), 0.0f, 3.0f * std::sin(angle)});
    }
  }

 private:
  std::vector<std::unique_ptr<PhysicsObject>> mBodies;
  std::vector<Avatar*> mAvatars;
};

// memcmp compares raw bytes, so -0 against +0 or differing NaN bits count as differences, which ==
// would miss.
void ExpectSameBits(const void* a, const void* b, std::size_t size, const char* what, std::int32_t id) {
  EXPECT_EQ(std::memcmp(a, b, size), 0) << what << " of body " << id << " differs";
}

// Pairs each body with the one at the same place in the other system's iteration; this only pairs
// twins because both scenes were built identically.
void ExpectSameState(PhysicsSystem& withBroadphase, PhysicsSystem& allPairs) {
  ASSERT_EQ(withBroadphase.GetBodies().size(), allPairs.GetBodies().size());
  auto other = allPairs.GetBodies().begin();
  for (const auto& [id, body] : withBroadphase.GetBodies()) {
    PhysicsObject& twin = *(other++)->second;
    BodyState a, b;
    body->GetState(a);
    twin.GetState(b);
    ExpectSameBits(&a, &b, sizeof(BodyState), "state", id);
    ExpectSameBits(&body->GetBoxCentre(), &twin.GetBoxCentre(), sizeof(PhysVector3), "box", id);
    const auto& contactsA = body->GetCollisions();
    const auto& contactsB = twin.GetCollisions();
    ASSERT_EQ(contactsA.size(), contactsB.size()) << "contacts of body " << id;
    for (std::size_t k = 0; k < contactsA.size(); ++k) {
      ExpectSameBits(&contactsA[k], &contactsB[k], sizeof(CollisionEntry), "contact", id);
    }
  }
  EXPECT_EQ(withBroadphase.GetConstraints().size(), allPairs.GetConstraints().size());
}

TEST(BroadphaseDifferential, RandomScenesEndBitIdenticalWithAndWithoutTheBroadphase) {
  // Four seeds give four different scenes.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    PhysicsScene fast, slow;
    // Only the slow system runs without the broadphase, so any difference comes from pair
    // filtering.
    slow.System().SetBroadphaseEnabled(false);
    RandomScene sceneFast(seed, fast.System());
    RandomScene sceneSlow(seed, slow.System());
    // Rays come from their own generator, drawn once per ray and shot into both systems, so both
    // get the same queries.
    std::mt19937 random(seed * 977);
    std::uniform_real_distribution<float> coordinate(-12.0f, 12.0f);
    for (int frame = 0; frame < 60; ++frame) {
      sceneFast.Drive(frame);
      sceneSlow.Drive(frame);
      // Uneven frame times: some frames run no step, some several.
      const float frameTime = 0.004f + 0.003f * static_cast<float>(frame % 9);
      fast.System().Update(frameTime);
      slow.System().Update(frameTime);
      ExpectSameState(fast.System(), slow.System());
      for (int ray = 0; ray < 8; ++ray) {
        // Origins lie 3.6 to 8.4 up, and directions point mostly down with a tilt of up to 1.2 per
        // unit drop.
        const PhysVector3 origin(coordinate(random), 6.0f + coordinate(random) * 0.2f, coordinate(random));
        const PhysVector3 direction(coordinate(random) * 0.1f, -1.0f, coordinate(random) * 0.1f);
        const RayQuery a = fast.System().ShootRay(origin, direction);
        const RayQuery b = slow.System().ShootRay(origin, direction);
        EXPECT_EQ(a.collided, b.collided);
        EXPECT_EQ(a.instance_id, b.instance_id);
        // Distances are compared bit for bit, like the body state.
        EXPECT_EQ(std::memcmp(&a.distance, &b.distance, sizeof(float)), 0);
      }
      // Stopping at the first failing frame keeps one divergence from flooding the output with
      // every later frame.
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace Nimbic
