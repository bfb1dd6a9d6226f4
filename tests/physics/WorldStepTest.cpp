// The fixed-step frame of the world: ids, the accumulator, the order of the step's phases, the
// dispatch table and its swap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "physics/ContactHandlers.h"
#include "physics/DynamicObject.h"
#include "physics/PhysicsSystem.h"
#include "physics/PhysicsTypeId.h"
#include "physics/World.h"

namespace Nimbic {

// Declared so the dispatch test below can name these types in PhysicsTypeId.
class DynamicObject;
class StaticObject;
class StaticMesh;
class Avatar;

namespace {

// A body of a type with no handler that writes down what the world asks of it.
class RecordingBody final : public PhysicsObject {
 public:
  // Registers under RecordingBody's own type id, which has no contact handler; the log is kept by
  // address, so it must outlive every call that writes to it.
  RecordingBody(PhysicsSystem& system, std::vector<std::string>& log)
      : PhysicsObject(system, PhysicsTypeId<RecordingBody>()), mLog(&log) {}
  void GetState(BodyState& out) const override { out = BodyState(); }
  // Fails the test if a step hands the body anything but the fixed step length, such as the
  // frame's raw time.
  void Update(float dt) override {
    EXPECT_EQ(dt, PhysicsSystem::kStepLength);
    Write("update");
  }
  void PostStep() override { Write("post"); }
  void Interpolate(float alpha) override {
    lastAlpha = alpha;
    Write("interpolate");
  }
  void EndFrame() override { Write("end"); }

  // Starts at -1, outside any alpha a frame produces, so a frame that never interpolates fails the
  // alpha checks.
  float lastAlpha = -1.0f;
  int steps = 0;

 private:
  // Appends the phase and the body's id, e.g. "update 1", and counts updates into steps.
  void Write(const char* what) {
    if (std::string(what) == "update") ++steps;
    mLog->push_back(std::string(what) + " " + std::to_string(GetInstanceId()));
  }
  std::vector<std::string>* mLog;
};

class WorldStepTest : public ::testing::Test {
 protected:
  PhysicsSystem system;
  std::vector<std::string> log;
};

// Ids follow creation order; the id freed by resetting the first body is not handed out again, and
// GetBody stops returning it. The final count of three is the world plus the two live bodies.
TEST_F(WorldStepTest, WorldTakesIdZeroAndIdsAreNeverReused) {
  EXPECT_EQ(system.GetWorld().GetInstanceId(), 0);
  auto first = std::make_unique<RecordingBody>(system, log);
  auto second = std::make_unique<RecordingBody>(system, log);
  EXPECT_EQ(first->GetInstanceId(), 1);
  EXPECT_EQ(second->GetInstanceId(), 2);
  first.reset();
  EXPECT_EQ(system.GetBody(1), nullptr);
  RecordingBody third(system, log);
  EXPECT_EQ(third.GetInstanceId(), 3);
  EXPECT_EQ(system.GetBodies().size(), 3u);
}

// Bodies belong to whoever made them (here the test, as a script's userdata or a component's
// object would): a system destroyed first leaves them alive and readable, and their own
// destruction afterwards frees them once.
TEST(PhysicsSystemOwnershipTest, ASystemDestroyedBeforeItsBodiesLeavesThemToTheirOwners) {
  auto system = std::make_unique<PhysicsSystem>();
  std::vector<std::string> log;
  auto body = std::make_unique<RecordingBody>(*system, log);
  auto box = std::make_unique<DynamicObject>(*system, PhysVector3(1, 2, 3), PhysVector3(1, 1, 1));
  // With the system gone, the box must still report the y of 2 it was made at.
  system.reset();
  BodyState state;
  box->GetState(state);
  EXPECT_EQ(state.position.y, 2.0f);
  box.reset();
  body.reset();
}

TEST_F(WorldStepTest, GetConstrainableFallsBackToTheWorld) {
  RecordingBody plain(system, log);
  PhysicsObject* world = &system.GetWorld();
  // A negative id, a plain body's id, an absent id and the world's own 0 all return the world.
  EXPECT_EQ(system.GetConstrainable(-1), world);
  EXPECT_EQ(system.GetConstrainable(plain.GetInstanceId()), world) << "not constrainable";
  EXPECT_EQ(system.GetConstrainable(999), world) << "missing";
  EXPECT_EQ(system.GetConstrainable(0), world);
}

// One frame time fed to a single Update, the inclusive range of steps it may run, and a name used
// as the test's suffix.
struct FrameCase {
  const char* name;
  float frame;
  int minSteps, maxSteps;
};

class FrameTimeTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTimeTest, RunsTheStepsTheAccumulatedTimeAllowsAndInterpolatesTheRest) {
  const FrameCase& c = GetParam();
  PhysicsSystem system;
  std::vector<std::string> log;
  RecordingBody body(system, log);
  body.AddCollision(CollisionEntry());
  system.Update(c.frame);
  EXPECT_GE(body.steps, c.minSteps);
  EXPECT_LE(body.steps, c.maxSteps);
  // The leftover time lies in [0, kStepLength), and the alpha is exactly that leftover as a
  // fraction of a step.
  EXPECT_GE(system.GetAccumulator(), 0.0f);
  EXPECT_LT(system.GetAccumulator(), PhysicsSystem::kStepLength);
  EXPECT_FLOAT_EQ(body.lastAlpha, system.GetAccumulator() / PhysicsSystem::kStepLength);
}

// The half-step test shows 0.005 is half a step, so a step is 0.01 s: 0.35 s is cut to 0.1 s, ten
// steps or nine if rounding leaves the last just short. Negative, NaN and infinite times add
// nothing.
const FrameCase kFrameCases[] = {
    {"one_step", 0.01f, 1, 1},
    {"half_a_step_runs_none", 0.005f, 0, 0},
    {"a_long_frame_is_cut_to_a_tenth", 0.35f, 9, 10},
    {"a_tenth", 0.1f, 9, 10},
    {"negative_counts_as_zero", -0.5f, 0, 0},
    {"nan_counts_as_zero", std::numeric_limits<float>::quiet_NaN(), 0, 0},
    {"infinity_counts_as_zero", std::numeric_limits<float>::infinity(), 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Frames, FrameTimeTest, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first 0.005 s runs no step and interpolates at 0.5; the second completes the carried-over
// step, so one update runs and nothing is left, giving alpha 0.
TEST_F(WorldStepTest, HalfAStepInterpolatesHalfWayAndTheRemainderCarriesOver) {
  RecordingBody body(system, log);
  system.Update(0.005f);
  EXPECT_EQ(body.steps, 0);
  EXPECT_FLOAT_EQ(body.lastAlpha, 0.5f);
  system.Update(0.005f);
  EXPECT_EQ(body.steps, 1);
  EXPECT_FLOAT_EQ(body.lastAlpha, 0.0f);
}

TEST_F(WorldStepTest, BadFrameTimesDoNotStopTheWorld) {
  RecordingBody body(system, log);
  // The 0.004 s is kept while NaN and -1 add nothing and leave it untouched, so 0.006 s more makes
  // exactly one step.
  system.Update(0.004f);
  system.Update(std::numeric_limits<float>::quiet_NaN());
  system.Update(-1.0f);
  EXPECT_FLOAT_EQ(system.GetAccumulator(), 0.004f);
  system.Update(0.006f);
  EXPECT_EQ(body.steps, 1);
}

// Each step updates and post-steps every body in id order; interpolation and the end of the
// frame come once, after all steps.
TEST_F(WorldStepTest, StepPhasesRunInIdOrder) {
  RecordingBody a(system, log);
  RecordingBody b(system, log);
  a.AddCollision(CollisionEntry());
  b.AddCollision(CollisionEntry());
  // 0.025 s makes two steps with 0.005 s left over; each body's update is directly followed by its
  // post-step, and the collisions added before are gone by the frame's end.
  system.Update(0.025f);
  const std::vector<std::string> expected = {"update 1", "post 1",        "update 2",    "post 2",
                                             "update 1", "post 1",        "update 2",    "post 2",
                                             "interpolate 1", "end 1",    "interpolate 2", "end 2"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(a.GetCollisions().empty());
}

TEST(ContactDispatchTest, FindsEachHandlerInEitherOrder) {
  const ContactDispatch dispatch;
  const int dynamic = PhysicsTypeId<DynamicObject>();
  const int fixed = PhysicsTypeId<StaticObject>();
  const int mesh = PhysicsTypeId<StaticMesh>();
  const int avatar = PhysicsTypeId<Avatar>();
  const int world = PhysicsTypeId<World>();
  struct Case {
    int a, b;
    ContactHandler handler;
    bool swap;
  };
  const Case cases[] = {
      {dynamic, dynamic, &ContactHandlers::DynamicDynamic, false},
      {dynamic, fixed, &ContactHandlers::DynamicStatic, false},
      {fixed, dynamic, &ContactHandlers::DynamicStatic, true},
      {dynamic, mesh, &ContactHandlers::DynamicMesh, false},
      {mesh, dynamic, &ContactHandlers::DynamicMesh, true},
      {avatar, mesh, &ContactHandlers::AvatarMesh, false},
      {dynamic, avatar, &ContactHandlers::AvatarDynamic, true},
      {avatar, dynamic, &ContactHandlers::AvatarDynamic, false},
      {fixed, avatar, &ContactHandlers::AvatarStatic, true},
      {avatar, avatar, &ContactHandlers::AvatarAvatar, false},
      {fixed, fixed, nullptr, false},
      {fixed, mesh, nullptr, false},
      {mesh, mesh, nullptr, false},
      {world, dynamic, nullptr, false},
      {avatar, world, nullptr, false},
  };
  for (const Case& c : cases) {
    // Starts swap at the opposite of the expected value, so a Lookup that never writes it fails
    // the check.
    bool swap = !c.swap;
    EXPECT_EQ(dispatch.Lookup(c.a, c.b, swap), c.handler) << c.a << "," << c.b;
    // With no handler swap is not checked; with one, it is true when the pair comes in the reverse
    // of the handler's order, e.g. (fixed, dynamic) finds DynamicStatic swapped.
    if (c.handler != nullptr) {
      EXPECT_EQ(swap, c.swap) << c.a << "," << c.b;
    }
  }
}

}  // namespace
}  // namespace Nimbic
