// The physics manager as scripts see it: the global, the records, each component built through
// its constructor text, and the named functions the components give their objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/ScriptResults.h"
#include "assets/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Manager.h"
#include "engine/Object.h"
#include "math/MathTypes.h"
#include "physics/DoNothing.h"
#include "physics/PhysicsAvatar.h"
#include "physics/PhysicsDynamicObject.h"
#include "physics/PhysicsManager.h"
#include "scripting/Scripting.h"

#include <unistd.h>

namespace Nimbic {
namespace {

// Builds an engine with the asset and physics managers only, with the log captured into mLog for
// message checks.
class PhysicsScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogForTesting();
    // The listener gets the fixture through its user pointer and appends every message to mLog.
    AddLogListener([](const char* message, void* user) { static_cast<PhysicsScriptTest*>(user)->mLog += message; },
                   this);
    mEngine.AddManager("AssetManager", std::make_unique<AssetManager>());
    auto physics = std::make_unique<Physics>();
    // The engine takes ownership of the manager; mPhysics keeps a plain pointer to it, which is
    // valid while mEngine lives.
    mPhysics = physics.get();
    mEngine.AddManager("Physics", std::move(physics));
    // The script math values graphics binds in the full engine.
    testing::BindScriptMath(mEngine.GetScripting());
    // Both managers register their functions and bind to scripts before either is initialised; the
    // two loops keep that order.
    for (Manager* manager : {&mEngine.GetManager("AssetManager"), &mEngine.GetManager("Physics")}) {
      manager->RegisterFunctions();
      manager->BindScript();
    }
    for (Manager* manager : {&mEngine.GetManager("AssetManager"), &mEngine.GetManager("Physics")}) {
      manager->Initialize();
    }
  }
  // The log is reset at both ends, so no test starts or ends with another's log state.
  void TearDown() override { ResetLogForTesting(); }

  // Runs text and returns the global "result" as text ("nil" when absent).
  std::string Evaluate(const std::string& text) { return testing::RunForResult(mEngine.GetScripting(), text); }

  // Each update is one fixed 0.01 step, so 100 calls make one second.
  void Step(int steps) {
    for (int k = 0; k < steps; ++k) mPhysics->GetSystem().Update(0.01f);
  }

  // A one-entry argument list for the engine's constructor; it is static, so it exists before
  // mEngine is built.
  static constexpr const char* argv[] = {"nimbic"};
  Engine mEngine{1, argv};
  Physics* mPhysics = nullptr;
  std::string mLog;
};

// Instance IDs count up from 1 in creation order: floor 1, box 2, hero 3. The StaticMesh takes 4
// even though its mesh name is unknown, while a DoNothing reports -1.
TEST_F(PhysicsScriptTest, EveryComponentIsBuiltThroughItsConstructorText) {
  EXPECT_EQ(Evaluate(R"(
    floorObject = Object()
    floor = StaticObject(floorObject, Vector3(0, -0.5, 0), Vector3(0, 0, 0), Vector3(20, 1, 20))
    floorObject:AddComponent(floor, "Physics")
    box = DynamicObject(Object(), Vector3(0, 5, 0), Vector3(1, 1, 1))
    hero = Avatar(Object(), Vector3(3, 1, 0), 2, 0.5, 1, 80)
    marker = DoNothing(Object())
    placed = DoNothing(Object(), Vector3(1, 2, 3))
    turned = DoNothing(Object(), Vector3(1, 2, 3), Vector3(0, 0, 0))
    mesh = StaticMesh(Object(), "no such mesh")
    result = table.concat({floor:GetInstanceID(), box:GetInstanceID(), hero:GetInstanceID(),
                           mesh:GetInstanceID(), marker:GetInstanceID()}, " ")
  )"),
            "1 2 3 4 -1");
  // Keyword construction uses the parameter names of the constructor text.
  EXPECT_EQ(Evaluate("crate = DynamicObject{parent_object = Object(), position = Vector3(5, 1, 5),"
                     " dimensions = Vector3(2, 1, 1)} result = crate:GetPosition().x"),
            "5");
  EXPECT_EQ(Evaluate("hero2 = Avatar{parent_object = Object(), position = Vector3(0, 1, 9), height = 2,"
                     " step_height = 0.5, radius = 1, mass = 80} result = hero2:GetPosition().z"),
            "9");
  // Both markers were placed at (1, 2, 3), so y from one plus z from the other is 2 + 3 = 5.
  EXPECT_EQ(Evaluate("result = placed:GetPosition().y + turned:GetPosition().z"), "5");
}

TEST_F(PhysicsScriptTest, ThePhysicsVectorsAreBuiltAndReadComponentByComponent) {
  EXPECT_EQ(Evaluate(R"(
    local two, three, four = PhysVector2(1, 2), PhysVector3(1, 2, 3), PhysVector4(1, 2, 3, 4)
    four.w = 8
    local empty = PhysVector4()
    result = table.concat({two.x, two.y, three.z, four.z, four.w, empty.x, empty.w, PhysVector2().y}, " ")
  )"),
            "1 2 3 3 8 0 0 0");
  // Reading z from a PhysVector2 raises an error, so pcall returns false.
  EXPECT_EQ(Evaluate("result = pcall(function() return PhysVector2(1, 2).z end)"), "false");
}

// The ray starts at y 10 and the floor's top is at y 0, so the nearest hit is 10 units down.
TEST_F(PhysicsScriptTest, RaysReportTheNearestBodyAndMinusOneOnAMiss) {
  EXPECT_EQ(Evaluate(R"(
    floor = StaticObject(Object(), Vector3(0, -0.5, 0), Vector3(0, 0, 0), Vector3(20, 1, 20))
    local q = Physics:ShootRay(Vector3(0, 10, 0), Vector3(0, -1, 0))
    result = tostring(q.collided) .. " " .. q.distance .. " " .. tostring(q.instance_id == floor:GetInstanceID())
  )"),
            "true 10 true");
  // With the floor ignored nothing is left below, so the query reports id -1 and the
  // PHYSICS_NO_HIT distance.
  EXPECT_EQ(Evaluate(R"(
    local q = Physics:ShootRayIgnoreID(Vector3(0, 10, 0), Vector3(0, -1, 0), floor:GetInstanceID())
    result = tostring(q.collided) .. " " .. q.instance_id .. " " .. tostring(q.distance == PHYSICS_NO_HIT)
  )"),
            "false -1 true");
  // The helpers of Physics.lua.
  EXPECT_EQ(Evaluate("local d, id = RayCast(Vector3(0, 4, 0), Vector3(0, -1, 0)) result = d .. ' ' .. id"), "4 1");
  // On a miss, RayCast's first return value is nil.
  EXPECT_EQ(Evaluate("result = tostring(RayCast(Vector3(0, 4, 0), Vector3(0, 1, 0)))"), "nil");
}

TEST_F(PhysicsScriptTest, AvatarMovesJumpsAndReportsContactsToScripts) {
  Evaluate(R"(
    floor = StaticObject(Object(), Vector3(0, -0.5, 0), Vector3(0, 0, 0), Vector3(20, 1, 20))
    hero = Avatar(Object(), Vector3(0, 1, 0), 2, 0.5, 1, 80)
    hero:SetMaxMoveSpeed(-1)
    hero:Move(Vector3(5, 0, 0))
  )");
  // With a negative maximum speed, five steps of Move leave the avatar at x 0.
  Step(5);
  EXPECT_EQ(Evaluate("result = tostring(hero:IsOnGround()) .. ' ' .. hero:GetPosition().x"), "true 0");
  Evaluate("hero:SetMaxMoveSpeed(2) hero:Move(Vector3(5, 0, 0)) hero:SetVelocityInDirection(Vector3(0, 8, 0), Vector3(0, 1, 0))");
  // With a maximum speed of 2, one 0.01 step moves 2 × 0.01 = 0.02 along x, and the upward
  // velocity of 8 takes the avatar off the ground.
  Step(1);
  EXPECT_EQ(Evaluate("result = tostring(hero:IsOnGround()) .. string.format(' %.4f', hero:GetPosition().x)"),
            "false 0.0200");
  Evaluate("hero:SetRotation(30) hero:SetOrientation(45) hero:Displace(Vector3(0, 0, 1))");
  // The later SetOrientation(45) is what both getters report. Displace moves z by 1 at once,
  // without a step.
  EXPECT_EQ(Evaluate("result = hero:GetRotation() .. ' ' .. hero:GetOrientation() .. ' ' .. hero:GetPosition().z"),
            "45 45 1");
  // Contacts: a script reads them through GetNumCollisions/GetCollision; an index outside the
  // list is refused with a message and an empty entry.
  Evaluate("wall = StaticObject(Object(), Vector3(0.6, 2, 1), Vector3(0, 0, 0), Vector3(0.5, 4, 4))");
  // The wall spans x 0.35 to 0.85 and z -1 to 3, and the avatar of radius 1 stands at x 0.02, z 1,
  // so one step puts them in contact.
  Step(1);
  EXPECT_EQ(Evaluate("local c = GetCollisions(hero) result = tostring(#c > 0 and IsTouching(hero, wall:GetInstanceID()))"),
            "true");
  // Index 99 is past the contact list, so it yields an entry of id 0 and depth 0 and logs the
  // refusal.
  EXPECT_EQ(Evaluate("local e = hero:GetCollision(99) result = e.instance_id .. ' ' .. e.penetration_depth"), "0 0");
  EXPECT_NE(mLog.find("index 99 is outside"), std::string::npos);
  EXPECT_EQ(Evaluate("local e = hero:GetCollision(0) result = e.contact_normal.x ~= 0 or e.contact_normal.z ~= 0"),
            "true");
}

// A box at rest sleeps; a velocity set from a script wakes it, and Physics:SetSleeping(false)
// keeps every body awake.
TEST_F(PhysicsScriptTest, ScriptsWakeSleepingBodiesAndCanTurnSleepingOff) {
  // The box's half height of 0.5 puts it exactly on the floor's top at y 0, so it starts at rest.
  Evaluate(R"(
    floor = StaticObject(Object(), Vector3(0, -0.5, 0), Vector3(0, 0, 0), Vector3(20, 1, 20))
    box = DynamicObject(Object(), Vector3(0, 0.5, 0), Vector3(1, 1, 1))
  )");
  PhysicsSystem& system = mPhysics->GetSystem();
  // The id comes back as script text and is parsed to an integer for the C++ sleep queries.
  const int id = std::stoi(Evaluate("result = box:GetInstanceID()"));
  Step(100);
  ASSERT_TRUE(system.IsAsleep(id));
  Evaluate("box:SetVelocity(Vector3(2, 0, 0))");
  // The script velocity of 2 along x wakes the box, and five steps move it past x 0.05.
  Step(5);
  EXPECT_FALSE(system.IsAsleep(id));
  EXPECT_EQ(Evaluate("result = box:GetPosition().x > 0.05"), "true");
  Evaluate("Physics:SetSleeping(false)");
  Step(300);
  EXPECT_FALSE(system.IsAsleep(id));
  // Three seconds later the box has all but stopped along x, yet with sleeping off it is still
  // awake.
  EXPECT_EQ(Evaluate("result = box:GetVelocity().x < 0.01"), "true");
}

// Components are built in C++ here and reached only through their object's "Physics" slot.
TEST_F(PhysicsScriptTest, ComponentsGiveTheirObjectTheNamedFunctions) {
  Object holder, avatarHolder, markerHolder;
  PhysicsDynamicObject body(&holder, Vector3(1, 2, 3), Vector3(1, 1, 1));
  body.SetVelocity(Vector3(0, 0, 4));
  PhysicsAvatar hero(&avatarHolder, Vector3(4, 1, 0), 2.0f, 0.5f, 1.0f, 80.0f);
  hero.SetRotation(90.0f);
  DoNothing marker(&markerHolder, Vector3(7, 8, 9));
  holder.AddComponent(&body, "Physics");
  avatarHolder.AddComponent(&hero, "Physics");
  markerHolder.AddComponent(&marker, "Physics");
  // Other components reach the body only by name, through their object's "Physics" slot.
  const auto position = [](Object& object) { return CallNamed<Vector3()>(*object.Get("Physics"), "GetPosition"); };
  const auto velocity = [](Object& object) { return CallNamed<Vector3()>(*object.Get("Physics"), "GetVelocity"); };
  const auto transform = [](Object& object) { return CallNamed<Matrix()>(*object.Get("Physics"), "GetWorldTransform"); };
  EXPECT_EQ(position(holder), Vector3(1, 2, 3));
  EXPECT_EQ(velocity(holder), Vector3(0, 0, 4));
  // Row 3 of the world transform holds the translation, so m[3][2] is the z of (1, 2, 3).
  EXPECT_EQ(transform(holder).m[3][2], 3.0f);
  EXPECT_EQ(position(avatarHolder), Vector3(4, 1, 0));
  // A rotation of 90 takes the avatar's x row to -z, so m[0][2] is -1.
  EXPECT_NEAR(transform(avatarHolder).m[0][2], -1.0f, 1e-6f);
  EXPECT_EQ(position(markerHolder), Vector3(7, 8, 9));
  EXPECT_EQ(velocity(markerHolder), Vector3());
  EXPECT_EQ(transform(markerHolder).m[3][1], 8.0f);
  // No named call may leave a "was called as" message in the log.
  EXPECT_EQ(mLog.find("was called as"), std::string::npos) << mLog;
}

// Stands in for the graphics manager, which hands out a mesh's triangles by name: "ground" is a
// 10 × 10 quad at y = 0, any other name is unknown.
class MeshSource : public Manager {
 public:
  void RegisterFunctions() override {
    if (UseClassTable<MeshSource>()) NIMBIC_REGISTER_PROCEDURE(&MeshSource::GetVertexIndexBuffers);
  }
  // Positions are x, y, z triples: four corners of the 10 × 10 quad at y 0, joined as triangles
  // 0-1-2 and 2-1-3. An unknown name leaves both vectors untouched.
  void GetVertexIndexBuffers(const std::string& name, std::vector<float>& positions,
                             std::vector<std::uint32_t>& indices) {
    if (name != "ground") return;
    positions = {-5, 0, -5, -5, 0, 5, 5, 0, -5, 5, 0, 5};
    indices = {0, 1, 2, 2, 1, 3};
  }
};

TEST_F(PhysicsScriptTest, StaticMeshTakesItsTrianglesFromGraphicsByName) {
  mEngine.AddManager("Graphics", std::make_unique<MeshSource>());
  mEngine.GetManager("Graphics").RegisterFunctions();
  Evaluate(R"(
    ground = StaticMesh(Object(), "ground")
    box = DynamicObject(Object(), Vector3(1, 2, 1), Vector3(1, 1, 1))
  )");
  // The ray from (-2, 5, -2) falls on the quad at y 0, 5 units down; the box at (1, 2, 1) is not
  // beneath it.
  EXPECT_EQ(Evaluate(R"(
    local q = Physics:ShootRay(Vector3(-2, 5, -2), Vector3(0, -1, 0))
    result = tostring(q.collided) .. " " .. q.distance .. " " .. tostring(q.instance_id == ground:GetInstanceID())
  )"),
            "true 5 true");
  Step(200);
  // The box lands on the mesh and rests on it, held 0.005 into it.
  EXPECT_EQ(Evaluate("result = math.abs(box:GetPosition().y - 0.495) < 0.002"), "true");
  EXPECT_EQ(Evaluate("local v = box:GetVelocity() result = math.abs(v.x) + math.abs(v.y) + math.abs(v.z) < 0.01"), "true");
  EXPECT_EQ(Evaluate("result = box:GetCollision(0).instance_id == ground:GetInstanceID()"), "true");
  EXPECT_EQ(mLog.find("was called as"), std::string::npos) << mLog;
}

TEST_F(PhysicsScriptTest, BadBodiesAreRefusedWithAMessageNotACrash) {
  // A box of zero height and an avatar of zero mass are refused, yet both still get an instance ID
  // above 0.
  EXPECT_EQ(Evaluate(R"(
    flat = DynamicObject(Object(), Vector3(0, 1, 0), Vector3(1, 0, 1))
    ghost = Avatar(Object(), Vector3(0, 1, 0), 2, 0.5, 1, 0)
    result = flat:GetInstanceID() > 0 and ghost:GetInstanceID() > 0
  )"),
            "true");
  EXPECT_NE(mLog.find("DynamicObject refused"), std::string::npos);
  EXPECT_NE(mLog.find("Avatar refused"), std::string::npos);
  Step(3);
  // Three steps of gravity leave both refused bodies at their starting height of 1.
  EXPECT_EQ(Evaluate("result = flat:GetPosition().y .. ' ' .. ghost:GetPosition().y"), "1 1");
}

TEST_F(PhysicsScriptTest, PhysicsAssetsAreKeptByName) {
  // A game tree of its own, entered for the load: ..\assets\physics\ then resolves inside it.
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  // The process id in the folder name keeps concurrent runs apart.
  const fs::path root = fs::temp_directory_path() / ("nimbic_physics_assets_" + std::to_string(::getpid()));
  fs::create_directories(root / "bin");
  fs::create_directories(root / "assets" / "physics");
  std::ofstream(root / "assets" / "physics" / "ice.txt") << "friction 0.05";
  fs::current_path(root / "bin");
  const std::string loaded = Evaluate("result = AssetManager:Load('Physics', 'ice.txt', 'Ice', true)");
  // The working directory is restored and the tree removed before any check, so a failed assertion
  // cannot leave the process inside the temporary folder.
  fs::current_path(previous);
  fs::remove_all(root);
  EXPECT_EQ(loaded, "true");
  const auto& assets = mPhysics->GetAssets();
  ASSERT_EQ(assets.count("Ice"), 1u) << mLog;
  // The asset is kept under the name "Ice" given to Load, not under the file name, and its value
  // is the file's text.
  EXPECT_EQ(assets.at("Ice"), "friction 0.05");
}

}  // namespace
}  // namespace Nimbic
