#pragma once
// The AI manager's built-in walker: while a key is held it walks over the mesh toward the
// camera, steering with FindNextWaypoint, so the mesh and the steering can be watched.
#include "math/MathTypes.h"

namespace Nimbic {

class AIRandom;
class NavigationMesh;

class TestWalker {
 public:
  // Starts at a random corner of a random node heading for a random node; nothing on an
  // empty mesh.
  void Setup(NavigationMesh& mesh, AIRandom& random);
  // One frame: moves when asked, then steers toward the goal point.
  void Step(NavigationMesh& mesh, const Vector3& goal, bool move);

  const Vector3& GetPosition() const { return mPosition; }
  const Vector3& GetVelocity() const { return mVelocity; }
  const Vector3& GetWaypoint() const { return mWaypoint; }
  int GetGoalNode() const { return mGoalNode; }

 private:
  Vector3 mPosition;
  Vector3 mVelocity;
  Vector3 mWaypoint;
  int mGoalNode = -1;
};

}  // namespace Nimbic
