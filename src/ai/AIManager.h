#pragma once
// The "AI" manager: owns the navigation mesh and the lists of navigation agents, targets and
// obstacles, loads the mesh at start-up, re-plans one agent per frame in turn, and walks and
// draws a test walker over the mesh. Scripts reach it as the global "AI" ("AIManager").
#include <string>
#include <vector>

#include "ai/AIRandom.h"
#include "ai/NavigationMesh.h"
#include "ai/TestWalker.h"
#include "engine/Manager.h"

namespace Nimbic {

class Navigation;
class Obstacle;
class Target;

class AI final : public Manager {
 public:
  static constexpr const char* kNavMeshPath = "../assets/ai/navmesh.txt";

  AI() = default;
  // Components that outlive the manager stop reaching for it.
  ~AI() override;

  // The manager named "AI"; without one the failure is logged and a spare stands in, so a
  // component can always be built.
  static AI& Find();

  void RegisterFunctions() override;
  void BindScript() override;
  void Initialize() override;
  void Update() override;

  // Loads the mesh, sets up the test walker and cuts the obstacles made before the load.
  void LoadMesh(const std::string& path);
  // Re-plans the next navigation agent in turn.
  void UpdateNavigation();

  // Script methods.
  Vector3 FindNext(const Vector3& from, const Vector3& to, float width);
  bool FoundGood(Vector3& lastResult);
  void add_obstacle(const Vector3& c0, const Vector3& c1, const Vector3& c2, const Vector3& c3);

  NavigationMesh& GetMesh() { return mMesh; }
  AIRandom& GetRandom() { return mRandom; }
  const TestWalker& GetTestWalker() const { return mWalker; }
  std::size_t GetNavigationCursor() const { return mNavigationCursor; }

  const std::vector<Navigation*>& GetNavigations() const { return mNavigations; }
  const std::vector<Target*>& GetTargets() const { return mTargets; }
  const std::vector<Obstacle*>& GetObstacles() const { return mObstacles; }
  void AddNavigation(Navigation* navigation) { mNavigations.push_back(navigation); }
  void AddTarget(Target* target) { mTargets.push_back(target); }
  void AddObstacle(Obstacle* obstacle) { mObstacles.push_back(obstacle); }
  void RemoveNavigation(Navigation* navigation);
  void RemoveTarget(Target* target);
  void RemoveObstacle(Obstacle* obstacle);

 private:
  void DrawFrame();

  NavigationMesh mMesh;
  AIRandom mRandom;
  TestWalker mWalker;
  std::vector<Navigation*> mNavigations;
  std::size_t mNavigationCursor = 0;
  std::vector<Target*> mTargets;
  std::vector<Obstacle*> mObstacles;
};

}  // namespace Nimbic
