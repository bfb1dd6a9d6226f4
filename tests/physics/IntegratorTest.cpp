// Force sets and the RK4 integrator, on bodies whose motion is known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "physics/BodyMath.h"
#include "physics/IntegrateRK4.h"
#include "physics/LinearDownwardGravity.h"
#include "physics/PhysicsObject.h"
#include "physics/PhysicsSystem.h"
#include "physics/PhysicsTypeId.h"
#include "physics/StepDamping.h"

namespace Nimbic {
namespace {

class ConstantForce final : public ForceGenerator {
 public:
  ConstantForce(PhysVector3 value, bool* destroyed = nullptr) : mValue(value), mDestroyed(destroyed) {}
  ~ConstantForce() override {
    if (mDestroyed != nullptr) *mDestroyed = true;
  }
  void Compute(const ForceContext&, PhysVector3& out) const override { out = mValue; }

 private:
  PhysVector3 mValue;
  bool* mDestroyed;
};

TEST(ForceSetTest, GravityScalesWithMass) {
  ForceSet set;
  set.AddForceGenerator("gravity", std::make_unique<LinearDownwardGravity>(-20.0f));
  ForceContext context;
  context.mass = 3.0f;
  EXPECT_EQ(set.EvaluateForce(context), PhysVector3(0, -60.0f, 0));
  EXPECT_EQ(set.EvaluateTorque(context), PhysVector3());
}

// 1 + 1e8 loses the 1 in floats, so the sum shows its order: by name, whatever the insertion order.
TEST(ForceSetTest, GeneratorsAreSummedInNameOrder) {
  ForceSet set;
  set.AddForceGenerator("c", std::make_unique<ConstantForce>(PhysVector3(0, -1e8f, 0)));
  set.AddForceGenerator("b", std::make_unique<ConstantForce>(PhysVector3(0, 1e8f, 0)));
  set.AddForceGenerator("a", std::make_unique<ConstantForce>(PhysVector3(0, 1.0f, 0)));
  EXPECT_EQ(set.EvaluateForce(ForceContext()).y, 0.0f);
}

TEST(ForceSetTest, ANameAddedTwiceReplacesAndFreesTheOldGenerator) {
  bool firstDestroyed = false;
  bool secondDestroyed = false;
  ForceSet set;
  set.AddForceGenerator("push", std::make_unique<ConstantForce>(PhysVector3(1, 0, 0), &firstDestroyed));
  set.AddForceGenerator("push", std::make_unique<ConstantForce>(PhysVector3(0, 2, 0), &secondDestroyed));
  EXPECT_TRUE(firstDestroyed);
  EXPECT_FALSE(secondDestroyed);
  EXPECT_EQ(set.EvaluateForce(ForceContext()), PhysVector3(0, 2, 0));
}

TEST(ForceSetTest, AccumulatorsAddToEveryEvaluationUntilCleared) {
  ForceSet set;
  set.AddTorqueGenerator("spin", std::make_unique<ConstantForce>(PhysVector3(0, 0, 1)));
  set.AddForce({1, 2, 3});
  set.AddForce({1, 0, 0});
  set.AddTorque({0, 1, 0});
  EXPECT_EQ(set.EvaluateForce(ForceContext()), PhysVector3(2, 2, 3));
  EXPECT_EQ(set.EvaluateTorque(ForceContext()), PhysVector3(0, 1, 1));
  set.ClearAccumulators();
  EXPECT_EQ(set.EvaluateForce(ForceContext()), PhysVector3());
  EXPECT_EQ(set.EvaluateTorque(ForceContext()), PhysVector3(0, 0, 1));
}

// A body whose derivative comes from the trial state alone (an ordinary ODE), so RK4 shows its
// fourth-order accuracy; the start state is set directly.
class OdeBody final : public PhysicsObject {
 public:
  enum class Law { Spring, Spin };
  OdeBody(PhysicsSystem& system, Law law) : PhysicsObject(system, PhysicsTypeId<OdeBody>()), mLaw(law) {}
  void GetState(BodyState& out) const override { out = state; }
  void Update(float dt) override {
    BodyState next;
    GetSystem().GetIntegrator().Integrate(*this, dt, next);
    state = next;
  }
  void Derive(const BodyState& trial, float, BodyDerivative& out) override {
    out.velocity = trial.velocity;
    out.angularVelocity = trial.angularVelocity;
    out.linearAcceleration = mLaw == Law::Spring ? trial.position * -4.0f : PhysVector3();
    out.angularAcceleration = PhysVector3();
  }
  BodyState state;

 private:
  Law mLaw;
};

TEST(IntegrateRK4Test, FollowsASpringToFourthOrder) {
  PhysicsSystem system;
  OdeBody body(system, OdeBody::Law::Spring);
  body.state.position = {1, 0, 0};
  // x'' = -4x from x = 1 at rest: x = cos 2t.
  for (int i = 0; i < 100; ++i) body.Update(0.01f);
  EXPECT_NEAR(body.state.position.x, std::cos(2.0f), 2e-5f);
  EXPECT_NEAR(body.state.velocity.x, -2.0f * std::sin(2.0f), 2e-5f);
}

TEST(IntegrateRK4Test, ConstantSpinTurnsAboutItsAxisAndKeepsAUnitQuaternion) {
  PhysicsSystem system;
  OdeBody body(system, OdeBody::Law::Spin);
  body.state.angularVelocity = {0, 1.0f, 0};
  for (int i = 0; i < 100; ++i) body.Update(0.01f);
  const PhysQuaternion& q = body.state.orientation;
  EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-6f);
  // One radian about +y: (cos ½, 0, sin ½, 0), to the accuracy of the first-order orientation step.
  EXPECT_NEAR(q.w, std::cos(0.5f), 2e-3f);
  EXPECT_NEAR(q.y, std::sin(0.5f), 2e-3f);
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.z, 0.0f);
  // q turns x towards -z for a positive spin about y; the body turns by the transpose, so its own
  // x axis goes towards +z.
  const PhysVector3 turned = PhysMatrix4::FromQuaternion(q).TransformNormal({1, 0, 0});
  EXPECT_LT(turned.z, -0.8f);
  EXPECT_GT(BodyRotation(q).TransformNormal({1, 0, 0}).z, 0.8f);
}

TEST(IntegrateRK4Test, NoSpinKeepsTheOrientationExactly) {
  PhysicsSystem system;
  OdeBody body(system, OdeBody::Law::Spring);
  body.state.orientation = Normalised(PhysQuaternion(0.9f, 0.1f, -0.3f, 0.2f));
  const PhysQuaternion start = body.state.orientation;
  body.state.position = {0.5f, 0, 0};
  for (int i = 0; i < 10; ++i) body.Update(0.01f);
  EXPECT_EQ(body.state.orientation, start);
}

TEST(StepDampingTest, TakesTwoThousandthsOffBothVelocitiesPerStep) {
  BodyState state;
  state.velocity = {10, -5, 0};
  state.angularVelocity = {0, 2, 0};
  ApplyStepDamping(state);
  EXPECT_EQ(state.velocity, PhysVector3(10 * 0.998f, -5 * 0.998f, 0));
  EXPECT_EQ(state.angularVelocity, PhysVector3(0, 2 * 0.998f, 0));
}

}  // namespace
}  // namespace Nimbic
