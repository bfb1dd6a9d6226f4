/*
 * Keeps one agent's plan over the AI manager's mesh. UpdatePath picks the best-scoring target and
 * plans to it, and plans to the nearest target instead when the mesh reports the first
 * unreachable. Navigate turns the stored path into an aim point through ChoosePoint, then blends
 * in a wander through Steer. The constructor registers with the manager, and the destructor
 * unregisters unless ForgetManager has cleared the pointer. mPathGeneration ties the node indices
 * to the mesh generation, so a renumbered mesh forces a re-plan.
 */
#include "ai/Navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/AIComponentId.h"
#include "ai/AIManager.h"
#include "ai/ParentPosition.h"
#include "ai/Target.h"

namespace Nimbic {

Navigation::Navigation(Object* parent) : Navigation(parent, AI::Find()) {}

Navigation::Navigation(Object* parent, AI& manager)
    : Component(parent), mManager(&manager), mID(NextAIComponentId()) {
  manager.AddNavigation(this);
}

Navigation::~Navigation() {
  if (mManager) mManager->RemoveNavigation(this);
}

Target* Navigation::BestTargetByPriority(const Vector3& from) const {
  if (!mManager) return nullptr;
  Target* best = nullptr;
  float bestScore = 0.0f;
  for (Target* target : mManager->GetTargets()) {
    target->calculate_distance(from);
    const float score = target->Score();
    // With >=, ties go to the later target and a score of 0 still wins; if every score is
    // negative, or there are no targets, the result is null.
    if (score >= bestScore) {
      bestScore = score;
      best = target;
    }
  }
  return best;
}

Target* Navigation::NearestTarget(const Vector3& from) const {
  if (!mManager) return nullptr;
  Target* nearest = nullptr;
  // Starting at the float maximum means a target whose distance is NaN is never chosen.
  float nearestDistance = std::numeric_limits<float>::max();
  for (Target* target : mManager->GetTargets()) {
    const float distance = Vec3Length(target->GetPosition() - from);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = target;
    }
  }
  return nearest;
}

void Navigation::UpdatePath() {
  if (!mManager) return;
  NavigationMesh& mesh = mManager->GetMesh();
  const Vector3 position = ParentPosition(*this);
  Target* target = BestTargetByPriority(position);
  if (!target) return;
  mTargetPoint = target->GetPosition();
  // The flag is set true before the call, which takes it by reference and can clear it.
  mPriorityTargetReachable = true;
  mPath = mesh.PathBetweenPoints(position, mTargetPoint, mPriorityTargetReachable);
  // Only the first plan stores the generation; the fallback plan below uses the same mesh.
  mPathGeneration = mesh.GetGeneration();
  if (mPriorityTargetReachable) return;
  target = NearestTarget(position);
  if (!target) return;
  mTargetPoint = target->GetPosition();
  bool reachable = true;
  mPath = mesh.PathBetweenPoints(position, mTargetPoint, reachable);
  // The fallback path is kept whether or not its own target is reachable.
  mPriorityTargetReachable = false;
}

int Navigation::GetTargetID() {
  const Vector3 position = ParentPosition(*this);
  if (mPriorityTargetReachable) {
    if (Target* best = BestTargetByPriority(position)) return best->GetID();
  }
  if (Target* nearest = NearestTarget(position)) return nearest->GetID();
  return 1;
}

Vector3 Navigation::ChoosePoint(const Vector3& position) {
  NavigationMesh& mesh = mManager->GetMesh();
  // Obstacles added since the plan renumbered the nodes: the stored indices name other quads.
  if (!mPath.empty() && mPathGeneration != mesh.GetGeneration()) {
    mPath.clear();
    UpdatePath();
  }
  if (mPath.empty()) return mTargetPoint;
  int current = mesh.LocateNode(position);
  int next = mPath.front();
  // Once the agent stands in the path's first node it aims at the second.
  if (current == next && mPath.size() > 1) next = mPath[1];
  // Inside the last node on the path, the target point itself is the aim.
  if (current == next) return mTargetPoint;
  Vector3 from = position;
  // Off the mesh, the nearest edge point stands in for the position so that a portal can still be
  // found.
  if (current == -1) {
    from = mesh.NearestEdgePoint(position);
    current = mesh.LocateNode(from);
  }
  Vector3 point;
  // Off the planned route (no edge shared with the next node) the target itself is the aim.
  if (current == -1 || !mesh.IsNode(next) || !mesh.PortalStep(current, next, from, mTargetPoint, mWidth, point)) {
    return mTargetPoint;
  }
  return point;
}

Vector3 Navigation::Steer(const Vector3& position, Vector3 waypoint) {
  NavigationMesh& mesh = mManager->GetMesh();
  mWaypoint = waypoint;
  // Off the mesh the waypoint is returned unblended, and mWaypoint records it.
  if (mesh.LocateNode(position) == -1) return waypoint;
  waypoint.y = MeshHeight;
  const Vector3 toward{waypoint.x - position.x, 0.0f, waypoint.z - position.z};
  const Vector3 n = Vec3Normalized(toward);
  // The wander circle's centre lies 1.1 units ahead along the flat direction to the waypoint.
  const Vector3 centre{position.x + 1.1f * n.x, MeshHeight, position.z + 1.1f * n.z};
  mWanderAngle += static_cast<float>(mManager->GetRandom().Next() % 51 - 25) * 0.01f;
  const Vector3 wander{centre.x + std::sin(mWanderAngle), centre.y, centre.z + std::cos(mWanderAngle)};
  // The wander weight grows 0.05 per unit of distance up to 0.75; at 4 units s is 0.2, so 20%
  // wander point and 80% a point one unit ahead.
  const float s = std::min(0.05f * Vec3Length(toward), 0.75f);
  mWaypoint = {wander.x * s + (position.x + n.x) * (1.0f - s), MeshHeight,
               wander.z * s + (position.z + n.z) * (1.0f - s)};
  return mWaypoint;
}

Vector3 Navigation::Navigate() {
  const Vector3 position = ParentPosition(*this);
  // The position is read before the manager check, and without a manager the last target point is
  // returned.
  if (!mManager) return mTargetPoint;
  return Steer(position, ChoosePoint(position));
}

}  // namespace Nimbic
