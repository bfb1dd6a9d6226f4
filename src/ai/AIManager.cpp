/*
 * Runs the "AI" manager. It binds its own script methods and the Navigation, Target and Obstacle
 * classes, loads the navigation mesh at start-up, and on each Update re-plans one agent and then
 * draws the camera, test walker and mesh. Components add and remove their raw pointers in the
 * lists. The destructor tells the remaining agents and targets to forget the manager. FindNext,
 * FoundGood and add_obstacle pass straight through to the mesh.
 */
#include "ai/AIManager.h"

#include <algorithm>

#include "ai/AIScriptDocs.h"
#include "ai/MeshDebugDraw.h"
#include "ai/Navigation.h"
#include "ai/Obstacle.h"
#include "ai/Target.h"
#include "assets/AssetHandler.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "scripting/Scripting.h"

namespace Nimbic {

namespace {

// Polled through the Input manager each frame; its result goes to the test walker's Step as the
// walk flag.
constexpr int kWalkKey = 0x19;  // P
constexpr unsigned kCameraColour = 0xFFFFFF00u;
constexpr unsigned kWalkerColour = 0xFFFF4040u;
constexpr unsigned kWaypointColour = 0xFF40FF40u;

void BindNavigation(Scripting& s) {
  using C = Navigation;
  s.BindClass<C, Component>("Navigation");
  s.BindConstructor<C, Object*>("Object* parent_object");
  s.BindMethod<C>("Navigate", &C::Navigate);
  s.BindMethod<C>("SetWidth", &C::SetWidth);
  s.BindMethod<C>("GetTargetID", &C::GetTargetID);
  s.BindMethod<C>("GetID", &C::GetID);
}

void BindTarget(Scripting& s) {
  using C = Target;
  s.BindClass<C, Component>("Target");
  s.BindConstructor<C, Object*>("Object* parent_object");
  s.BindMethod<C>("calculate_distance", &C::calculate_distance);
  s.BindMethod<C>("set_maximum_distance", &C::set_maximum_distance);
  s.BindMethod<C>("consider_distance", &C::consider_distance);
  s.BindMethod<C>("set_priority", &C::set_priority);
  s.BindMethod<C>("GetID", &C::GetID);
}

// Obstacle is bound under Target, not Component, and lists Target's setters again by name.
void BindObstacle(Scripting& s) {
  using C = Obstacle;
  s.BindClass<C, Target>("Obstacle");
  s.BindConstructor<C, Object*, const Vector3&, const Vector3&>(
      "Object* parent_object, D3DXVECTOR3 & orientation, D3DXVECTOR3 & dimensions");
  s.BindMethod<C>("GetID", &C::GetID);
  s.BindMethod<C>("set_priority", &C::set_priority);
  s.BindMethod<C>("set_maximum_distance", &C::set_maximum_distance);
  s.BindMethod<C>("consider_distance", &C::consider_distance);
}

}  // namespace

// Obstacles are not told here; only the agents and targets are.
AI::~AI() {
  for (Navigation* navigation : mNavigations) navigation->ForgetManager();
  for (Target* target : mTargets) target->ForgetManager();
}

// The dynamic_cast refuses a manager of another type registered as "AI". Without an engine or a
// match, the call logs once and returns a function-local spare with no mesh loaded, so callers
// always get a usable reference.
AI& AI::Find() {
  if (gEngine) {
    if (auto* manager = dynamic_cast<AI*>(&gEngine->GetManager("AI"))) return *manager;
  }
  Log(LogOnce, "AI components need the \"AI\" manager; a spare one without a mesh stands in.\n");
  static AI spare;
  return spare;
}

void AI::RegisterFunctions() {
  Engine* engine = GetOwner();
  if (!engine) return;
  Scripting& s = engine->GetScripting();
  RegisterAIScriptDocs();
  s.BindClass<AI>("AIManager");
  s.BindMethod<AI>("FindNext", &AI::FindNext);
  s.BindMethod<AI>("FoundGood", &AI::FoundGood);
  s.BindMethod<AI>("add_obstacle", &AI::add_obstacle);
  s.AddGlobalReference<AI>("AI", this);
}

// Each component class is bound here, apart from the manager's own methods in RegisterFunctions.
void AI::BindScript() {
  Engine* engine = GetOwner();
  if (!engine) return;
  Scripting& s = engine->GetScripting();
  BindNavigation(s);
  BindTarget(s);
  BindObstacle(s);
}

// AI.lua runs before the mesh exists. The mesh file is registered with the asset manager and then
// loaded.
void AI::Initialize() {
  Engine* engine = GetOwner();
  if (!engine) return;
  engine->GetScripting().RunFile("../assets/scripts/AI.lua");
  CallNamed<AddFilenameCall>(engine->GetManager("AssetManager"), "AddFilename", kNavMeshPath);
  LoadMesh(kNavMeshPath);
}

// The walker is set up on the new mesh before obstacles made earlier are cut into it again.
void AI::LoadMesh(const std::string& path) {
  mMesh.Load(path);
  mWalker.Setup(mMesh, mRandom);
  for (Obstacle* obstacle : mObstacles) obstacle->CutFromMesh();
}

void AI::Update() {
  UpdateNavigation();
  DrawFrame();
}

void AI::UpdateNavigation() {
  if (mNavigations.size() == 1) mNavigationCursor = 0;
  if (mNavigations.empty()) return;
  // The cursor advances before use: with three agents and cursor 0, calls update index 1, then 2,
  // then 0. A cursor left past the end by removals wraps too, so cursor 4 with two agents gives 0.
  if (++mNavigationCursor >= mNavigations.size()) mNavigationCursor = 0;
  mNavigations[mNavigationCursor]->UpdatePath();
}

void AI::DrawFrame() {
  Engine* engine = GetOwner();
  if (!engine) return;
  Manager& graphics = engine->GetManager("Graphics");
  Vector3 camera = CallNamed<Vector3()>(graphics, "GetCameraPosition");
  // The camera is flattened onto the mesh plane before the walker uses it as a point.
  camera.y = MeshHeight;
  DrawDebugSphere(graphics, camera, 0.2f, kCameraColour);
  // With an empty mesh the walker is neither stepped nor drawn, but the mesh draw below still
  // runs.
  if (mMesh.NodeCount() > 0) {
    const bool walk = CallNamed<bool(int)>(engine->GetManager("Input"), "IsKeyPressed", kWalkKey);
    mWalker.Step(mMesh, camera, walk);
    DrawDebugSphere(graphics, mWalker.GetPosition(), 0.5f, kWalkerColour);
    DrawDebugSphere(graphics, mWalker.GetWaypoint(), 0.5f, kWaypointColour);
  }
  DrawNavigationMesh(graphics, mMesh);
}

Vector3 AI::FindNext(const Vector3& from, const Vector3& to, float width) {
  return mMesh.FindNextWaypoint(from, to, width);
}

// Reads what the mesh kept from its last FindNextWaypoint. The point is written even when the flag
// is false.
bool AI::FoundGood(Vector3& lastResult) {
  lastResult = mMesh.GetLastResult();
  return mMesh.GetFoundFlag();
}

void AI::add_obstacle(const Vector3& c0, const Vector3& c1, const Vector3& c2, const Vector3& c3) {
  mMesh.AddObstacle({c0, c1, c2, c3});
}

// std::erase drops every copy of the pointer; a pointer not in the list leaves it unchanged.
void AI::RemoveNavigation(Navigation* navigation) { std::erase(mNavigations, navigation); }
void AI::RemoveTarget(Target* target) { std::erase(mTargets, target); }
void AI::RemoveObstacle(Obstacle* obstacle) { std::erase(mObstacles, obstacle); }

}  // namespace Nimbic
