// Navigation agents, targets and obstacles on objects placed by physics components, driven by
// the AI manager inside a small engine: choosing targets by priority and distance, walking to
// them, re-planning in turn, obstacles cutting the mesh, and the script interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/ScriptResults.h"
#include "MeshBuilders.h"
#include "ai/AIManager.h"
#include "ai/DebugDrawCalls.h"
#include "ai/Navigation.h"
#include "ai/Obstacle.h"
#include "ai/Target.h"
#include "assets/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "physics/DoNothing.h"
#include "physics/PhysicsManager.h"
#include "scripting/Scripting.h"

#include <unistd.h>

namespace Nimbic {
namespace {

// Stands in for graphics: a camera position and counters for the debug drawing calls.
class CountingGraphics final : public Manager {
 public:
  // Registers the camera query and the three debug draws, the calls whose counts the frame test
  // checks.
  void RegisterFunctions() override {
    if (UseClassTable<CountingGraphics>()) {
      NIMBIC_REGISTER_FUNCTION(&CountingGraphics::GetCameraPosition);
      NIMBIC_REGISTER_FUNCTION(&CountingGraphics::DebugDrawSphere);
      NIMBIC_REGISTER_FUNCTION(&CountingGraphics::DebugDrawLine);
      NIMBIC_REGISTER_FUNCTION(&CountingGraphics::DebugDrawWorldText);
    }
  }
  Vector3 GetCameraPosition() { return camera; }
  void DebugDrawSphere(int, unsigned, float, float, float, float) { ++spheres; }
  void DebugDrawLine(int, unsigned, const Vector3&, const Vector3&) { ++lines; }
  // Each label is followed by a space, so three node numbers read "0 1 2 ".
  void DebugDrawWorldText(int, unsigned, const Vector3&, const char* text) { texts += std::string(text) + " "; }

  // The camera sits at (5, 10, 1); the frame test expects the walker to head for (5, 1) at the
  // mesh's height.
  Vector3 camera{5, 10, 1};
  int spheres = 0, lines = 0;
  std::string texts;
};

// An object standing at a point, placed by a DoNothing in its "Physics" slot.
struct Placed {
  // body takes the object's address; object is declared first, so it is constructed by the time
  // body is.
  explicit Placed(const Vector3& position) : body(&object, position) { object.AddComponent(&body, "Physics"); }
  Object object;
  DoNothing body;
};

class AIComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is reset at both ends so a listener cannot outlive its test; mLog gathers every
    // message for the refusal test.
    ResetLogForTesting();
    AddLogListener([](const char* message, void* user) { *static_cast<std::string*>(user) += message; }, &mLog);
    mEngine.AddManager("AssetManager", std::make_unique<AssetManager>());
    auto graphics = std::make_unique<CountingGraphics>();
    mGraphics = graphics.get();
    mEngine.AddManager("Graphics", std::move(graphics));
    mEngine.AddManager("Physics", std::make_unique<Physics>());
    auto ai = std::make_unique<AI>();
    mAI = ai.get();
    mEngine.AddManager("AI", std::move(ai));
    testing::BindScriptMath(mEngine.GetScripting());
    // Functions are registered and scripts bound only after all four managers exist, in this
    // order.
    for (const char* name : {"AssetManager", "Graphics", "Physics", "AI"}) {
      mEngine.GetManager(name).RegisterFunctions();
      mEngine.GetManager(name).BindScript();
    }
  }
  void TearDown() override { ResetLogForTesting(); }

  std::string Evaluate(const std::string& text) { return testing::RunForResult(mEngine.GetScripting(), text); }

  // Each Placed is held on the heap, so the references returned stay valid as the vector grows.
  Placed& Place(float x, float z) { return *mPlaced.emplace_back(std::make_unique<Placed>(At(x, z))); }

  // Moves the agent a fifth of the way to each point Navigate gives, re-planning in turn,
  // until it is within reach of goal; the frames it took, or -1.
  int WalkTo(Navigation& agent, Placed& body, const Vector3& goal, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      // The manager's turn comes before steering, so a re-planned path is used in the same frame.
      mAI->UpdateNavigation();
      const Vector3 position = body.body.GetPosition();
      // Reach is 1 unit; the value returned is the number of frames done before arriving.
      if (Vec3Length(position - goal) < 1.0f) return frame;
      const Vector3 aim = agent.Navigate();
      // A step of a fifth of the gap: from 10 units away, the first step covers 2.
      body.body.SetPosition(position + (aim - position) * 0.2f);
      EXPECT_NE(mAI->GetMesh().LocateNode(body.body.GetPosition()), -1) << "left the mesh at frame " << frame;
    }
    return -1;
  }

  // A single program name for the Engine's arguments.
  static constexpr const char* argv[] = {"nimbic"};
  Engine mEngine{1, argv};
  AI* mAI = nullptr;
  CountingGraphics* mGraphics = nullptr;
  std::vector<std::unique_ptr<Placed>> mPlaced;
  std::string mLog;
};

TEST_F(AIComponentsTest, ScriptsBuildEveryClassAndCallEveryMethodByName) {
  // Two rows of six 2-unit cells: x runs 0..12 and z runs 0..4.
  mAI->GetMesh().SetQuads(GridFromRows({"......", "......"}, 2.0f));
  // IDs follow creation order (nav, far, near, block), and block is 2 past near, so an obstacle
  // takes two numbers. Before any planning the agent reports near, the nearer target.
  EXPECT_EQ(Evaluate(R"(
    local function place(x, z)
      local o = Object()
      o:AddComponent(DoNothing(o, Vector3(x, 3, z)), "Physics")
      return o
    end
    hero = place(1, 1)
    nav = Navigation(hero)
    far = Target(place(11, 3))
    near = Target{parent_object = place(3, 1)}
    block = Obstacle(place(7, 3), Vector3(0, 0, 0), Vector3(1, 1, 1))
    near:set_priority(0.5) near:consider_distance(true) near:set_maximum_distance(100) near:calculate_distance(Vector3(1, 3, 1))
    far:set_priority(2) far:consider_distance(false) far:set_maximum_distance(20) far:calculate_distance(Vector3(1, 3, 1))
    block:set_priority(-1) block:consider_distance(false) block:set_maximum_distance(5)
    nav:SetWidth(0.5)
    result = table.concat({far:GetID() - nav:GetID(), near:GetID() - far:GetID(), block:GetID() - near:GetID(),
                           tostring(nav:GetTargetID() == near:GetID())}, " ")
  )"),
            "1 1 2 true");
  // Until it has planned, the agent reports the nearest target; planning happens in the
  // manager's turn, then it reports its priority target and heads along the corridor.
  mAI->UpdateNavigation();
  // far wins after one turn: priority 2 with distance ignored, against near's 0.5.
  EXPECT_EQ(Evaluate("result = tostring(nav:GetTargetID() == far:GetID())"), "true");
  // The first aim lies along the corridor just past the start, between x 1.5 and 3.5.
  EXPECT_EQ(Evaluate("local p = nav:Navigate() result = tostring(p.x > 1.5 and p.x < 3.5)"), "true");
  // FindNext from (1, 1) toward (11, 1) returns the waypoint (2, 1), and FoundGood writes x 2 into
  // last.
  EXPECT_EQ(Evaluate(R"(
    local w = AI:FindNext(Vector3(1, 3, 1), Vector3(11, 3, 1), 0.5)
    local last = Vector3(0, 0, 0)
    local found = AI:FoundGood(last)
    result = string.format("%g %g %s %g", w.x, w.z, tostring(found), last.x)
  )"),
            "2 1 true 2");
  ASSERT_NE(mAI->GetMesh().LocateNode(At(1, 1)), -1);
  // The square 0..2 by 0..2 covers the first cell, so (1, 1) leaves the mesh while (3, 1) stays.
  Evaluate("AI:add_obstacle(Vector3(2, 3, 2), Vector3(2, 3, 0), Vector3(0, 3, 0), Vector3(0, 3, 2))");
  EXPECT_EQ(mAI->GetMesh().LocateNode(At(1, 1)), -1);
  EXPECT_NE(mAI->GetMesh().LocateNode(At(3, 1)), -1);
}

TEST_F(AIComponentsTest, TheBestTargetWeighsPriorityAgainstDistanceAndLaterTargetsWinTies) {
  // One row of twenty 4-unit cells, x from 0 to 80.
  mAI->GetMesh().SetQuads(GridFromRows({"...................."}, 4.0f));
  struct Case {
    const char* name;
    float nearPriority, farPriority;
    bool farConsidersDistance;
    float maximumDistance;
    bool farChosen;
  };
  // The agent stands at x = 2; the near target 2 units away, the far one 30.
  const Case cases[] = {
      {"distance lowers the far target below the near one", 1, 3, true, 40, false},
      {"a high enough priority wins from afar", 1, 5, true, 40, true},
      {"distance not considered", 1, 1, false, 40, true},
      {"both beyond reach score 0: the later wins", 1, 1, true, 1, true},
      {"a negative priority is never chosen", 1, -10, false, 40, false},
  };
  for (const Case& c : cases) {
    // Each case makes fresh objects; the agent and targets are destroyed at the end of the
    // iteration, so they leave the manager's lists before the next case.
    Placed& hero = Place(2, 2);
    Navigation agent(&hero.object, *mAI);
    Target nearTarget(&Place(4, 2).object, *mAI);
    Target farTarget(&Place(32, 2).object, *mAI);
    nearTarget.set_priority(c.nearPriority);
    farTarget.set_priority(c.farPriority);
    farTarget.consider_distance(c.farConsidersDistance);
    nearTarget.set_maximum_distance(c.maximumDistance);
    farTarget.set_maximum_distance(c.maximumDistance);
    // UpdatePath plans at once, outside the manager's turn.
    agent.UpdatePath();
    EXPECT_TRUE(agent.IsPriorityTargetReachable()) << c.name;
    EXPECT_EQ(agent.GetTargetID(), c.farChosen ? farTarget.GetID() : nearTarget.GetID()) << c.name;
    EXPECT_EQ(agent.GetTargetPoint(), c.farChosen ? At(32, 2) : At(4, 2)) << c.name;
  }
  // With every target from the loop destroyed, an agent reports target ID 1, as the orphan agent
  // further down does.
  Navigation lonely(&Place(2, 2).object, *mAI);
  EXPECT_EQ(lonely.GetTargetID(), 1);
}

TEST_F(AIComponentsTest, APriorityTargetOffTheMeshGivesWayToTheNearestTarget) {
  // Six 2-unit cells span x 0..12, so (30, 30) lies off the mesh and priority 100 cannot be
  // reached.
  mAI->GetMesh().SetQuads(GridFromRows({"......"}, 2.0f));
  Placed& hero = Place(1, 1);
  Navigation agent(&hero.object, *mAI);
  Target nearest(&Place(9, 1).object, *mAI);
  Target offMesh(&Place(30, 30).object, *mAI);
  offMesh.set_priority(100);
  offMesh.consider_distance(false);
  agent.UpdatePath();
  EXPECT_FALSE(agent.IsPriorityTargetReachable());
  EXPECT_EQ(agent.GetTargetID(), nearest.GetID());
  EXPECT_EQ(agent.GetTargetPoint(), At(9, 1));
  // The path runs from node 0 (the hero at x 1) to node 4 (the cell 8..10 holding the target at x
  // 9).
  EXPECT_TRUE(IsChainTo(mAI->GetMesh().GetGraph(), 0, agent.GetPath(), 4));
}

TEST_F(AIComponentsTest, AnAgentWalksAroundAUTurnToTheHigherPriorityTarget) {
  // A U: the top row is open and the middle column is blocked below it, so from (1, 7) to (5, 7)
  // the agent must climb to z 0..2 and come back down.
  mAI->GetMesh().SetQuads(GridFromRows({"...", ".#.", ".#.", ".#."}, 2.0f));
  Placed& hero = Place(1, 7);
  Navigation agent(&hero.object, *mAI);
  agent.SetWidth(0.4f);
  Target low(&Place(1, 3).object, *mAI);
  Target high(&Place(5, 7).object, *mAI);
  high.set_priority(3);
  // 600 frames are ample; at least 10 shows it did not cut across the wall.
  const int frames = WalkTo(agent, hero, At(5, 7), 600);
  EXPECT_GE(frames, 10);
  EXPECT_NE(frames, -1) << "ended at " << hero.body.GetPosition().x << ", " << hero.body.GetPosition().z;
}

TEST_F(AIComponentsTest, AgentsReplanOneAFrameInCreationOrder) {
  mAI->GetMesh().SetQuads(GridFromRows({"......"}, 2.0f));
  Target target(&Place(11, 1).object, *mAI);
  std::vector<std::unique_ptr<Navigation>> agents;
  for (int k = 0; k < 3; ++k) agents.push_back(std::make_unique<Navigation>(&Place(1, 1).object, *mAI));
  std::vector<int> order;
  for (int frame = 0; frame < 3; ++frame) {
    mAI->UpdateNavigation();
    for (int k = 0; k < 3; ++k) {
      // An agent counts as planned once it reports the target's point; std::find counts each agent
      // once.
      if (agents[k]->GetTargetPoint() == At(11, 1) && std::find(order.begin(), order.end(), k) == order.end()) {
        order.push_back(k);
      }
    }
    EXPECT_EQ(order.size(), std::size_t(frame + 1));
  }
  // One agent a frame, starting with the second made and wrapping round to the first.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
  // A destroyed agent leaves the turn; the others go on.
  agents.erase(agents.begin() + 1);
  EXPECT_EQ(mAI->GetNavigations().size(), 2u);
  for (int frame = 0; frame < 4; ++frame) mAI->UpdateNavigation();
  EXPECT_LT(mAI->GetNavigationCursor(), 2u);
}

TEST_F(AIComponentsTest, APathMadeStaleByAnObstacleIsPlannedAgainInsteadOfSteeringToTheOrigin) {
  // A corridor far from the origin.
  std::vector<NavQuad> quads;
  // Eight 2-unit quads along x 100..116 at z 100..102.
  for (int k = 0; k < 8; ++k) quads.push_back(Rect(100 + 2.0f * k, 100, 102 + 2.0f * k, 102));
  mAI->GetMesh().SetQuads(quads);
  Placed& hero = Place(107, 101);
  Navigation agent(&hero.object, *mAI);
  Target target(&Place(115, 101).object, *mAI);
  agent.UpdatePath();
  ASSERT_FALSE(agent.GetPath().empty());
  // Cutting the first quads renumbers every node the path names.
  mAI->GetMesh().AddObstacle({At(104, 102), At(104, 100), At(100, 100), At(100, 102)});
  const Vector3 aim = agent.Navigate();
  // The aim must be close to the agent and ahead of it, not pulled toward the origin by node
  // numbers that are no longer valid.
  EXPECT_LT(Vec3Length(aim - At(107, 101)), 2.5f) << aim.x << ", " << aim.z;
  EXPECT_GT(aim.x, 107.0f);
  EXPECT_TRUE(IsChainTo(mAI->GetMesh().GetGraph(), mAI->GetMesh().LocateNode(At(107, 101)), agent.GetPath(),
                        mAI->GetMesh().LocateNode(At(115, 101))));
}

TEST_F(AIComponentsTest, AnObstacleCutsItsTurnedFootprintAndTakesTwoNumbers) {
  // Three rows of ten 2-unit cells: x 0..20, z 0..6.
  mAI->GetMesh().SetQuads(GridFromRows({"..........", "..........", ".........."}, 2.0f));
  Placed& origin = Place(0, 0);
  origin.body.SetPosition({0, 0, 0});
  // Size (2, 7, 4) gives half extents 1 in x and 2 in z, so the corners are (1, 2), (1, -2), (-1,
  // -2), (-1, 2); the height plays no part.
  Obstacle plain(&origin.object, *mAI, {0, 0, 0}, {2, 7, 4});
  const Footprint expected{Vector3{1, 0, 2}, Vector3{1, 0, -2}, Vector3{-1, 0, -2}, Vector3{-1, 0, 2}};
  EXPECT_EQ(plain.GetFootprint(), expected);
  // Negative sizes give the same footprint as their absolute values.
  Obstacle negative(&origin.object, *mAI, {0, 0, 0}, {-2, 1, -4});
  EXPECT_EQ(negative.GetFootprint(), expected);
  EXPECT_EQ(negative.GetID(), plain.GetID() + 2);

  // Turned a quarter round at (10, 3): long side along x; the cells it covers are gone.
  Obstacle turned(&Place(10, 3).object, *mAI, {0, 1.5707964f, 0}, {2, 1, 4});
  EXPECT_NEAR(turned.GetFootprint()[0].x, 12.0f, 1e-5f);
  EXPECT_NEAR(turned.GetFootprint()[0].z, 2.0f, 1e-5f);
  EXPECT_FALSE(turned.GetRemovedQuads().empty());
  EXPECT_EQ(mAI->GetMesh().LocateNode(At(11.5f, 3)), -1);
  EXPECT_EQ(mAI->GetMesh().LocateNode(At(8.5f, 3)), -1);
  EXPECT_NE(mAI->GetMesh().LocateNode(At(10, 5.5f)), -1);

  // A footprint without area cuts nothing.
  const std::uint32_t generation = mAI->GetMesh().GetGeneration();
  Obstacle flat(&Place(5, 5).object, *mAI, {0, 0, 0}, {0, 1, 4});
  EXPECT_TRUE(flat.GetRemovedQuads().empty());
  EXPECT_EQ(mAI->GetMesh().GetGeneration(), generation);
  EXPECT_EQ(mAI->GetObstacles().size(), 4u);
  EXPECT_EQ(mAI->GetTargets().size(), 4u);
}

TEST_F(AIComponentsTest, ObstaclesMadeBeforeTheMeshLoadsAreCutFromIt) {
  // The process id in the name keeps parallel test runs from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("nimbic-navmesh-" + std::to_string(getpid()) + ".txt");
  {
    std::ofstream out(file);
    // Six quads, one a line, each given as four x z corners: (2k+2, 2), (2k+2, 0), (2k, 0), (2k,
    // 2).
    for (int x = 0; x < 6; ++x) out << 2 * x + 2 << " 2 " << 2 * x + 2 << " 0 " << 2 * x << " 0 " << 2 * x << " 2\n";
  }
  // Made while the mesh is still empty, so there is nothing to cut until LoadMesh applies it.
  Obstacle early(&Place(5, 1).object, *mAI, {0, 0, 0}, {2, 1, 2});
  EXPECT_TRUE(early.GetRemovedQuads().empty());
  mAI->LoadMesh(file.string());
  // The file is needed only while loading.
  std::filesystem::remove(file);
  EXPECT_FALSE(early.GetRemovedQuads().empty());
  EXPECT_EQ(mAI->GetMesh().LocateNode(At(5, 1)), -1);
  EXPECT_NE(mAI->GetMesh().LocateNode(At(1, 1)), -1);
  // The test walker starts on a corner of the loaded mesh.
  const Vector3 walker = mAI->GetTestWalker().GetPosition();
  EXPECT_EQ(walker.y, MeshHeight);
  EXPECT_TRUE(walker.x >= 0 && walker.x <= 12 && walker.z >= 0 && walker.z <= 2);
}

TEST_F(AIComponentsTest, EachFrameDrawsTheMeshTheWalkerAndTheCamera) {
  // An empty mesh: the camera's sphere alone.
  mAI->Update();
  EXPECT_EQ(mGraphics->spheres, 1);
  EXPECT_EQ(mGraphics->lines, 0);
  mAI->GetMesh().SetQuads(GridFromRows({"..."}, 2.0f));
  mAI->Update();
  // Camera, walker and waypoint; four edges a quad and one line a link each way; one number a node.
  EXPECT_EQ(mGraphics->spheres, 4);
  // Three quads of four edges make 12 lines, and the two links drawn each way make 4 more.
  EXPECT_EQ(mGraphics->lines, 3 * 4 + 4);
  EXPECT_EQ(mGraphics->texts, "0 1 2 ");
  // The walker heads for the camera (held at the mesh's height) through the portals x = 2 and 4.
  const TestWalker& walker = mAI->GetTestWalker();
  const Vector3 waypoint = walker.GetWaypoint();
  EXPECT_TRUE(waypoint == At(5, 1) || ((waypoint.x == 2 || waypoint.x == 4) && waypoint.y == MeshHeight))
      << waypoint.x << ", " << waypoint.y << ", " << waypoint.z;
  // Once the walker is moving, its speed is 0.02.
  if (!(waypoint == walker.GetPosition())) EXPECT_FLOAT_EQ(Vec3Length(walker.GetVelocity()), 0.02f);
}

TEST_F(AIComponentsTest, ComponentsLeaveTheListsWhenDestroyedAndOutliveTheManagerSafely) {
  auto target = std::make_unique<Target>(&Place(1, 1).object, *mAI);
  auto agent = std::make_unique<Navigation>(&Place(1, 1).object, *mAI);
  EXPECT_EQ(mAI->GetTargets().size(), 1u);
  target.reset();
  agent.reset();
  // Destroying a component removes it from the manager's list.
  EXPECT_TRUE(mAI->GetTargets().empty());
  EXPECT_TRUE(mAI->GetNavigations().empty());

  auto spare = std::make_unique<AI>();
  auto orphanTarget = std::make_unique<Target>(&Place(1, 1).object, *spare);
  auto orphanAgent = std::make_unique<Navigation>(&Place(1, 1).object, *spare);
  // The spare manager dies before its components; the orphans still answer, with target ID 1 and a
  // zero aim.
  spare.reset();
  orphanAgent->UpdatePath();
  EXPECT_EQ(orphanAgent->GetTargetID(), 1);
  EXPECT_EQ(orphanAgent->Navigate(), Vector3());
}

TEST_F(AIComponentsTest, AMaximumDistanceOfZeroOrLessIsRefused) {
  Target target(&Place(20, 0).object, *mAI);
  // Neither value is kept, so the factor comes from the maximum the target started with: 0.5 at 20
  // units.
  for (float refused : {0.0f, -5.0f}) target.set_maximum_distance(refused);
  target.calculate_distance(At(0, 0));
  EXPECT_FLOAT_EQ(target.GetDistanceFactor(), 0.5f);
  // Each refusal is logged with the value that was refused.
  EXPECT_NE(mLog.find("maximum distance of 0 is not above 0"), std::string::npos);
}

}  // namespace
}  // namespace Nimbic
