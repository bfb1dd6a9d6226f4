/*
 * Places a walker at a random corner of a random node and steers it across the navigation mesh one
 * frame at a time. Setup does nothing on an empty mesh. Each Step first applies the velocity
 * chosen on the previous call, then asks FindNextWaypoint for a new waypoint toward the goal.
 */
#include "ai/TestWalker.h"

#include "ai/AIRandom.h"
#include "ai/NavigationMesh.h"

namespace Nimbic {

namespace {
constexpr float kWalkerWidth = 0.6f;
}

void TestWalker::Setup(NavigationMesh& mesh, AIRandom& random) {
  const int count = static_cast<int>(mesh.NodeCount());
  if (count == 0) return;
  const int start = random.Next() % count;
  mPosition = mesh.GetQuads()[start].c[random.Next() % 4];
  mGoalNode = random.Next() % count;
  mWaypoint = mesh.FindNextWaypoint(mPosition, mesh.GetGraph().Centre(mGoalNode), kWalkerWidth);
  mVelocity = Vec3Normalized(mWaypoint - mPosition) * 0.01f;
}

void TestWalker::Step(NavigationMesh& mesh, const Vector3& goal, bool move) {
  if (move) mPosition += mVelocity;
  mWaypoint = mesh.FindNextWaypoint(mPosition, goal, kWalkerWidth);
  mVelocity = Vec3Normalized(mWaypoint - mPosition) * 0.02f;
}

}  // namespace Nimbic
