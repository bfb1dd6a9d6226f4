// Particle emission, simulation and drawing on the recording device, with the runtime's
// generator seeded so that every run emits the same particles.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "GraphicsAssetLoads.h"
#include "RecordingGraphicsFixture.h"
#include "graphics/particles/ParticleSystem.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {
namespace {

using ::testing::ElementsAre;

// Builds a particle with only its life and position set, leaving every other field as a
// default-constructed Particle has it.
Particle Resting(float life, const Vector3& position = {}) {
  Particle particle;
  particle.life = life;
  particle.position = position;
  return particle;
}

class ParticleSystemTest : public RecordingGraphicsTest {
 protected:
  void SetUp() override {
    RecordingGraphicsTest::SetUp();
    Start();
    // Seeding after Start means nothing Start does with rand can move the sequence, so each test's
    // Generate calls draw the same values on every run.
    std::srand(1234);
  }
};

// 0.02 s is split into three full sub-steps of 6.25 ms plus a remainder of 1.25 ms, and the
// particle ages by the whole 0.02 s: 2.0 - 0.02 = 1.98.
TEST_F(ParticleSystemTest, FrameTimeIsSimulatedInFixedSubStepsAndClampedToOneSecond) {
  ParticleSystem system(*mGraphics, 4, "spark");
  system.CreateParticle(Resting(2.0f));
  system.Update(0.02f);
  // Three full sub-steps and one of 1.25 ms, each adding gravity to the velocity first.
  const double steps[] = {0.00625, 0.00625, 0.00625, 0.00125};
  // Reproduces the integration in double precision, with velocity updated before position. For
  // example, the first step gives velocity -9.81 × 0.00625 = -0.0613125 and height -0.0613125 ×
  // 0.00625 ≈ -0.000383.
  double velocity = 0.0, height = 0.0;
  for (double step : steps) {
    velocity -= 9.81 * step;
    height += velocity * step;
  }
  const Particle& fallen = system.GetParticles().at(0);
  EXPECT_NEAR(fallen.life, 1.98f, 1e-5f);
  EXPECT_NEAR(fallen.velocity.y, velocity, 1e-5);
  EXPECT_NEAR(fallen.position.y, height, 1e-6);
  // The gravity left unset acts only along y, so x and z stay exactly zero.
  EXPECT_EQ(fallen.position.x, 0.0f);
  EXPECT_EQ(fallen.position.z, 0.0f);

  // A stall of 5 s ages the particle by 1 s only; nothing at all for a zero or negative step.
  system.Update(5.0f);
  // The 5 s stall is clamped to 1 s: 1.98 - 1 = 0.98. The looser 1e-3 tolerance allows for
  // rounding over 160 sub-steps of 6.25 ms.
  EXPECT_NEAR(system.GetParticles().at(0).life, 0.98f, 1e-3f);
  const Particle before = system.GetParticles().at(0);
  // Neither a zero step nor a negative one may age or move the particle.
  system.Update(0.0f);
  system.Update(-1.0f);
  EXPECT_EQ(system.GetParticles().at(0).life, before.life);
  EXPECT_EQ(system.GetParticles().at(0).position, before.position);
}

// Lives 0.01, 0.005 and 0.015 are all under the 0.02 s step, so the particles at x = 0, 2 and 4
// expire. The survivors at x = 1 and x = 3 must keep their creation order.
TEST_F(ParticleSystemTest, ExpiredParticlesLeaveAndTheRestKeepTheirOrder) {
  ParticleSystem system(*mGraphics, 8, "spark");
  system.SetGravity(Vector3(0, 0, 0));
  const float lives[] = {0.01f, 1.0f, 0.005f, 2.0f, 0.015f};
  for (int i = 0; i < 5; ++i) system.CreateParticle(Resting(lives[i], Vector3(static_cast<float>(i), 0, 0)));
  system.Update(0.02f);
  ASSERT_EQ(system.GetNumParticles(), 2u);
  EXPECT_EQ(system.GetParticles()[0].position.x, 1.0f);
  EXPECT_EQ(system.GetParticles()[1].position.x, 3.0f);
}

TEST_F(ParticleSystemTest, DragSlowsWithoutReversingTheVelocity) {
  ParticleSystem system(*mGraphics, 2, "spark");
  system.SetGravity(Vector3(0, 0, 0));
  Particle gentle = Resting(5.0f);
  gentle.velocity = Vector3(10, 0, 0);
  system.CreateParticle(gentle);
  system.SetDrag(0.1f);
  // One sub-step with quadratic drag: a = -0.1 × 10 × 10 = -10, so v = 10 - 10 × 0.00625 = 9.9375.
  system.Update(0.00625f);
  // Quadratic: a = -0.1 * 100.
  EXPECT_NEAR(system.GetParticles()[0].velocity.x, 10.0f - 10.0f * 0.00625f, 1e-4f);

  // A drag so strong that the quadratic step would overshoot falls back to the linear one.
  ParticleSystem strong(*mGraphics, 2, "spark");
  strong.SetGravity(Vector3(0, 0, 0));
  strong.SetDrag(100.0f);
  strong.CreateParticle(gentle);
  // Quadratic drag here would be 100 × 10 × 10 × 0.00625 = 62.5, which would turn 10 into -52.5.
  // The linear form gives 100 × 10 × 0.00625 = 6.25, which leaves 3.75.
  strong.Update(0.00625f);
  const float expected = 10.0f - 100.0f * 10.0f * 0.00625f;  // linear: -drag * speed
  EXPECT_NEAR(strong.GetParticles()[0].velocity.x, expected, 1e-4f);
  // Still positive, so the drag slowed the particle without reversing it.
  EXPECT_GT(strong.GetParticles()[0].velocity.x, -1e-4f);
}

TEST_F(ParticleSystemTest, GenerateEmitsWithinTheRangesAndOnlyUpToCapacity) {
  ParticleSystem system(*mGraphics, 50, "spark");
  const Vector3 up(0, 2, 0);  // not normalized: only its direction counts
  // From the checks below, the arguments are count, speed range 1..3, life range 0.5..1.5, size
  // range 0.1..0.2, position, direction and spread.
  system.Generate(30, 1.0f, 3.0f, 0.5f, 1.5f, 0.1f, 0.2f, Vector3(1, 2, 3), up, 0.0f);
  // A billion requested with 30 already live adds only the 20 free slots, stopping at capacity 50.
  system.Generate(1000000000u, 1.0f, 3.0f, 0.5f, 1.5f, 0.1f, 0.2f, Vector3(1, 2, 3), up, 0.0f);
  ASSERT_EQ(system.GetNumParticles(), 50u);
  for (const Particle& particle : system.GetParticles()) {
    EXPECT_EQ(particle.position, Vector3(1, 2, 3));
    EXPECT_GE(particle.life, 0.5f);
    EXPECT_LE(particle.life, 1.5f);
    // Each generated particle starts fading at half its life.
    EXPECT_FLOAT_EQ(particle.fadeout, particle.life * 0.5f);
    EXPECT_GE(particle.angular_velocity, -5.0f);
    EXPECT_LE(particle.angular_velocity, 5.0f);
    EXPECT_GE(particle.size, 0.1f);
    EXPECT_LE(particle.size, 0.2f);
    EXPECT_EQ(particle.angle, 0.0f);
    // Spread 0: straight along the direction.
    EXPECT_EQ(particle.velocity.x, 0.0f);
    EXPECT_EQ(particle.velocity.z, 0.0f);
    EXPECT_GE(particle.velocity.y, 1.0f);
    EXPECT_LE(particle.velocity.y, 3.0f);
  }
}

TEST_F(ParticleSystemTest, FullSpreadFlipsParticlesThatPointAway) {
  ParticleSystem system(*mGraphics, 500, "spark");
  // Speed is fixed at 2 and spread 1 is full. Every velocity must be 2 long with z ≥ 0, since
  // particles pointing away from +z are flipped.
  system.GenerateNoRotation(500, 2.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, Vector3(), Vector3(0, 0, 1), 1.0f);
  int sideways = 0;
  for (const Particle& particle : system.GetParticles()) {
    EXPECT_GE(particle.velocity.z, -0.001f);
    EXPECT_NEAR(Vec3Length(particle.velocity), 2.0f, 1e-4f);
    EXPECT_EQ(particle.angular_velocity, 0.0f);
    sideways += std::fabs(particle.velocity.x) > 1.0f ? 1 : 0;
  }
  // More than 50 of 500 particles with |x| > 1 rules out particles all bunched around the +z
  // direction.
  EXPECT_GT(sideways, 50);  // random directions, not a beam
}

TEST_F(ParticleSystemTest, TheSameSeedEmitsTheSameParticles) {
  ParticleSystem first(*mGraphics, 20, "spark");
  ParticleSystem second(*mGraphics, 20, "spark");
  std::srand(99);
  first.Generate(20, 1.0f, 5.0f, 1.0f, 4.0f, 0.5f, 1.0f, Vector3(), Vector3(1, 0, 0), 0.5f);
  // Reseeding with the same value replays the same rand stream, so both systems must match
  // particle for particle.
  std::srand(99);
  second.Generate(20, 1.0f, 5.0f, 1.0f, 4.0f, 0.5f, 1.0f, Vector3(), Vector3(1, 0, 0), 0.5f);
  ASSERT_EQ(first.GetNumParticles(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(first.GetParticles()[i].velocity, second.GetParticles()[i].velocity);
    EXPECT_EQ(first.GetParticles()[i].life, second.GetParticles()[i].life);
  }
  // Lives differ within one system, so the match above is not merely a constant.
  EXPECT_NE(first.GetParticles()[0].life, first.GetParticles()[1].life);
}

TEST_F(ParticleSystemTest, SegmentsPlaceParticlesFromStartToEnd) {
  struct Case {
    Vector3 start, end;
    float density;
    unsigned capacity;
    unsigned expected;
  };
  // The count is density × length. A length of 2 at density 3 gives 6 particles 0.4 apart (2 / 5
  // gaps). A length of 0.2 gives 0.6, which yields one particle. A zero length gives none. 100 ×
  // 1000 is cut to capacity 10.
  const Case cases[] = {
      {Vector3(0, 0, 0), Vector3(2, 0, 0), 3.0f, 100, 6},   // the first at the start, the last at the end
      {Vector3(1, 1, 1), Vector3(1, 1, 1.2f), 3.0f, 100, 1},  // a single particle sits at the start
      {Vector3(0, 0, 0), Vector3(0, 0, 0), 3.0f, 100, 0},
      {Vector3(0, 0, 0), Vector3(100, 0, 0), 1000.0f, 10, 10},  // bounded by capacity
  };
  for (const Case& c : cases) {
    ParticleSystem system(*mGraphics, c.capacity, "spark");
    system.GenerateSegment(c.density, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, c.start, c.end);
    ASSERT_EQ(system.GetNumParticles(), c.expected);
    // An empty system has no front() to compare.
    if (c.expected == 0) continue;
    EXPECT_EQ(system.GetParticles().front().position, c.start);
    for (const Particle& particle : system.GetParticles()) {
      EXPECT_FALSE(std::isnan(particle.position.x) || std::isnan(particle.position.z));
    }
    if (c.expected == 6) {
      EXPECT_NEAR(system.GetParticles().back().position.x, 2.0f, 1e-6f);
      EXPECT_NEAR(system.GetParticles()[1].position.x, 0.4f, 1e-6f);
    }
  }
}

TEST_F(ParticleSystemTest, AFullSystemTakesNoMoreAndAHugeOneIsCapped) {
  ParticleSystem system(*mGraphics, 1, "spark");
  // With capacity 1 the second particle is refused, and the first (x = 5) stays.
  system.CreateParticle(Resting(1.0f, Vector3(5, 0, 0)));
  system.CreateParticle(Resting(1.0f, Vector3(6, 0, 0)));
  ASSERT_EQ(system.GetNumParticles(), 1u);
  EXPECT_EQ(system.GetParticles()[0].position.x, 5.0f);

  // 44 * 0x80000000 would wrap in 32 bits; the pool is capped instead.
  ParticleSystem huge(*mGraphics, 0x80000000u, "spark");
  EXPECT_EQ(huge.GetMaxParticles(), ParticleSystem::kMostParticles);
  ASSERT_NE(huge.GetVertexBuffer(), nullptr);
  EXPECT_EQ(huge.GetVertexBuffer()->GetLength(), 44u * ParticleSystem::kMostParticles);
  // The cap is logged exactly once.
  EXPECT_EQ(CountLogged("capped"), 1);
  // A pool whose sub-steps alone outrun real time is capped too.
  ParticleSystem slow(*mGraphics, 1u << 20, "spark");
  EXPECT_EQ(slow.GetMaxParticles(), 65536u);
  EXPECT_EQ(CountLogged("A particle system of 1048576 particles was capped to 65536."), 1);
}

TEST_F(ParticleSystemTest, DrawSceneUploadsAndDrawsEachSystemAsPoints) {
  std::ifstream file(std::string(NIMBIC_SOURCE_DIR) + "/game/assets/shaders/particle_system.fx");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  LoadGraphicsShader(*mGraphics, "particle_system", text);
  // The empty smoke system must add no Lock or DrawPrimitive: the expected list holds one of each,
  // both for the spark system.
  ParticleSystem empty(*mGraphics, 4, "smoke");
  ParticleSystem system(*mGraphics, 16, "spark");
  EXPECT_EQ(system.GetVertexBuffer()->GetLength(), 16u * 44u);
  for (int i = 0; i < 3; ++i) system.CreateParticle(Resting(1.0f));
  // Earlier calls from construction are dropped, so only this frame's draw is compared.
  Device().ClearCalls();
  mGraphics->DrawScene(0.01f, false);
  // 3 particles × 44 bytes = 132 bytes locked, and DrawPrimitive draws 3 points from vertex 0.
  EXPECT_THAT(Calls({"Lock", "SetVertexDeclaration", "SetStreamSource", "DrawPrimitive", "SetRenderState"}),
              ElementsAre("Lock VertexBuffer(0, 132, 0x2000)", "SetRenderState(27, 1)", "SetRenderState(171, 1)",
                          "SetRenderState(19, 5)", "SetRenderState(20, 6)", "SetRenderState(14, 1)",
                          "SetVertexDeclaration(VertexDeclaration)", "SetStreamSource(0, VertexBuffer, 0, 44)",
                          "SetRenderState(22, 1)",  // the pass's CullMode = None
                          "DrawPrimitive(1, 0, 3)", "SetRenderState(22, 3)", "SetRenderState(27, 0)", "SetRenderState(14, 1)"));
}

TEST_F(ParticleSystemTest, WithoutTheShaderNothingIsDrawnAndOneMessageSaysWhy) {
  ParticleSystem system(*mGraphics, 4, "spark");
  system.CreateParticle(Resting(1.0f));
  mGraphics->DrawScene(0.01f, false);
  mGraphics->DrawScene(0.01f, false);
  EXPECT_EQ(CountCalls("DrawPrimitive"), 0);
  // Two frames without the shader log the message only once, not once per frame.
  EXPECT_EQ(CountLogged("Attempt to set technique 'DrawParticle' on invalid shader."), 1);
}

TEST_F(ParticleSystemTest, ScriptsCreateFeedAndCountSystems) {
  Scripting& scripting = mEngine->GetScripting();
  scripting.RunString(
      "system = ParticleSystem(8, 'spark')\n"
      "system:SetGravity(Vector3(0, 0, 0))\n"
      "system:Generate(5, 1, 1, 1, 1, 1, 1, Vector3(0, 0, 0), Vector3(0, 1, 0), 0)\n"
      "local p = Particle()\n"
      "p.life = 3\n"
      "p.position = Vector3(7, 0, 0)\n"
      "system:CreateParticle(p)\n"
      "count = system:GetNumParticles()\n");
  lua_State* L = scripting.GetState();
  lua_getglobal(L, "count");
  // 5 generated plus 1 created is 6, within capacity 8, so nothing is refused.
  EXPECT_EQ(lua_tonumber(L, -1), 6.0);
  // Pops the global so the Lua stack is left as it was found.
  lua_pop(L, 1);
}

// A system dropped by a script is destroyed in step with the particles it holds, not when its
// small script block alone would have started a collection.
TEST_F(ParticleSystemTest, SystemsDroppedEveryFrameDoNotPileUp) {
  // Each Drop call makes a 50000-particle system and drops it at once. It then counts live
  // ParticleSystem objects in the instantiations table, and most keeps the peak across all calls.
  Scripting& scripting = mEngine->GetScripting();
  scripting.RunString(R"(
    most = 0
    function Drop()
      local dropped = ParticleSystem(50000, 'spark')
      local live = 0
      for object in pairs(_G['$instantiations_table$']) do
        if getmetatable(object).__type == 'ParticleSystem' then live = live + 1 end
      end
      most = math.max(most, live)
    end
  )");
  for (int frame = 0; frame < 60; ++frame) {
    scripting.RunString("Drop()");
    Frame();
  }
  lua_State* L = scripting.GetState();
  lua_getglobal(L, "most");
  EXPECT_GE(lua_tonumber(L, -1), 1.0);
  // A peak of at most 3 over 60 frames shows the dropped systems are collected about as fast as
  // they are made.
  EXPECT_LE(lua_tonumber(L, -1), 3.0);
  lua_pop(L, 1);
  EXPECT_EQ(CountLogged("Lua:"), 0);
}

TEST_F(ParticleSystemTest, BuffersFollowTheDeviceThroughLossAndReset) {
  ParticleSystem system(*mGraphics, 8, "spark");
  ASSERT_NE(system.GetVertexBuffer(), nullptr);
  // The first frame finds the loss, and the second tries a reset, which releases default-pool
  // resources such as this vertex buffer.
  Device().SetCooperativeLevel(gfx::kDeviceLost);
  Frame();  // the loss is found
  Frame();  // a reset is tried: default-pool resources go first
  EXPECT_EQ(system.GetVertexBuffer(), nullptr);
  // Once the device reports it can be reset, the next frame resets it and rebuilds the buffer at
  // its full 8 × 44 = 352 bytes.
  Device().SetCooperativeLevel(gfx::kDeviceNotReset);
  Frame();
  ASSERT_NE(system.GetVertexBuffer(), nullptr);
  EXPECT_EQ(system.GetVertexBuffer()->GetLength(), 8u * 44u);
}

}  // namespace
}  // namespace Nimbic::testing
