#pragma once
// Makes an object choose a target and walk toward it over the navigation mesh. The AI manager
// re-plans one agent per frame; between plans Navigate steers along the stored path, swaying
// a little toward a wandering point.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "math/MathTypes.h"

namespace Nimbic {

class AI;
class Target;

class Navigation final : public Component {
 public:
  explicit Navigation(Object* parent);
  Navigation(Object* parent, AI& manager);
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Script methods.
  Vector3 Navigate();
  void SetWidth(float width) { mWidth = width; }
  int GetTargetID();
  int GetID() { return mID; }

  // Chooses the target and plans the path to it (the manager's round-robin calls this).
  void UpdatePath();

  const std::vector<int>& GetPath() const { return mPath; }
  const Vector3& GetTargetPoint() const { return mTargetPoint; }
  bool IsPriorityTargetReachable() const { return mPriorityTargetReachable; }
  const Vector3& GetWaypoint() const { return mWaypoint; }

  void ForgetManager() { mManager = nullptr; }

 private:
  Target* BestTargetByPriority(const Vector3& from) const;
  Target* NearestTarget(const Vector3& from) const;
  // The point Navigate walks toward before the wander blend.
  Vector3 ChoosePoint(const Vector3& position);
  Vector3 Steer(const Vector3& position, Vector3 waypoint);

  AI* mManager;
  int mID;
  float mWidth = 0.6f;
  std::vector<int> mPath;
  std::uint32_t mPathGeneration = 0;  // the mesh generation the path's node indices belong to
  Vector3 mTargetPoint;
  bool mPriorityTargetReachable = false;
  Vector3 mWaypoint;
  float mWanderAngle = 0.0f;
};

}  // namespace Nimbic
