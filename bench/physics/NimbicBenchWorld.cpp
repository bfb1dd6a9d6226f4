/*
 * Implements the benchmark world over Nimbic's PhysicsSystem. The system is a member that every
 * body is built against. The wrapper objects in mBoxes, mStatics and mMeshes are owned here, and
 * the destructor empties those lists first so no body outlives the system. Dynamic boxes are
 * indexed by their order in mBoxes, and velocities are read by copying a BodyState.
 */
#include "BenchWorlds.h"
#include "physics/DynamicObject.h"
#include "physics/LinearDownwardGravity.h"
#include "physics/PhysicsSystem.h"
#include "physics/StaticMesh.h"
#include "physics/StaticObject.h"

namespace Nimbic::Bench {

namespace {

PhysVector3 ToPhys(Vec v) { return {v.x, v.y, v.z}; }

class NimbicWorld final : public BenchWorld {
 public:
  explicit NimbicWorld(bool useBroadphase) : mUseBroadphase(useBroadphase) {
    mSystem.SetBroadphaseEnabled(useBroadphase);
    // Like the Bullet world, every body is stepped all the time.
    mSystem.SetSleeping(false);
    mSystem.GetGlobalForces().AddForceGenerator("gravity", std::make_unique<LinearDownwardGravity>(-20.0f));
  }
  ~NimbicWorld() override {
    // Bodies leave the system before it goes.
    mBoxes.clear();
    mStatics.clear();
    mMeshes.clear();
  }
  const char* Name() const override { return mUseBroadphase ? "Nimbic" : "Nimbic all-pairs"; }
  void AddStaticBox(Vec centre, Vec size) override {
    mStatics.push_back(std::make_unique<StaticObject>(mSystem, ToPhys(centre), PhysVector3(), ToPhys(size)));
  }
  int AddDynamicBox(Vec centre, Vec size) override {
    mBoxes.push_back(std::make_unique<DynamicObject>(mSystem, ToPhys(centre), ToPhys(size)));
    return static_cast<int>(mBoxes.size()) - 1;
  }
  double AddMesh(const std::vector<float>& positions, const std::vector<std::uint32_t>& indices,
                 std::size_t& bytes) override {
    const double start = ThreadSeconds();
    // The timed span is the whole StaticMesh construction. The reported bytes come from the tree
    // alone, whereas Bullet's figure also adds the vertex and index arrays.
    mMeshes.push_back(std::make_unique<StaticMesh>(mSystem, positions, indices));
    const double seconds = ThreadSeconds() - start;
    bytes = mMeshes.back()->GetTree().GetMemoryBytes();
    return seconds;
  }
  // Steps by PhysicsSystem::kStepLength, whereas the Bullet world steps by a literal 0.01 s.
  void Step() override { mSystem.Update(PhysicsSystem::kStepLength); }
  Vec Position(int box) const override {
    // Reports the interpolated position, where the Bullet world reports the centre of mass.
    const PhysVector3 p = mBoxes[box]->GetInterpolatedPosition();
    return {p.x, p.y, p.z};
  }
  Vec Velocity(int box) const override { return State(box).velocity; }
  Vec AngularVelocity(int box) const override { return State(box).angularVelocity; }
  void SetVelocity(int box, Vec velocity) override { mBoxes[box]->SetVelocity(ToPhys(velocity)); }
  // Applies to the whole system, not to each box as it is added.
  void SetSleeping(bool enabled) override { mSystem.SetSleeping(enabled); }
  float Ray(Vec from, Vec direction) override {
    const RayQuery query = mSystem.ShootRay(ToPhys(from), ToPhys(direction));
    // A miss maps to -1 to meet the interface's rule of a negative value on a miss.
    return query.collided ? query.distance : -1.0f;
  }

 private:
  struct StateVecs {
    Vec velocity, angularVelocity;
  };
  // Both vectors come from one GetState call, so each velocity getter copies a full BodyState.
  StateVecs State(int box) const {
    BodyState state;
    mBoxes[box]->GetState(state);
    return {{state.velocity.x, state.velocity.y, state.velocity.z},
            {state.angularVelocity.x, state.angularVelocity.y, state.angularVelocity.z}};
  }

  // Only Name reads this.
  bool mUseBroadphase;
  PhysicsSystem mSystem;
  std::vector<std::unique_ptr<DynamicObject>> mBoxes;
  std::vector<std::unique_ptr<StaticObject>> mStatics;
  std::vector<std::unique_ptr<StaticMesh>> mMeshes;
};

}  // namespace

std::unique_ptr<BenchWorld> MakeNimbicWorld(bool useBroadphase) { return std::make_unique<NimbicWorld>(useBroadphase); }

}  // namespace Nimbic::Bench
