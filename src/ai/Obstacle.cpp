/*
 * Builds an obstacle's footprint from its dimensions, its turn about y and its position, then
 * registers it with the manager and cuts it from the mesh at once. The cut pieces are kept with
 * the obstacle, and destruction only unregisters it.
 */
#include "ai/Obstacle.h"

#include <cmath>

#include "ai/AIComponentId.h"
#include "ai/AIManager.h"

namespace Nimbic {

Obstacle::Obstacle(Object* parent, const Vector3& orientation, const Vector3& dimensions)
    : Obstacle(parent, AI::Find(), orientation, dimensions) {}

Obstacle::Obstacle(Object* parent, AI& manager, const Vector3& orientation, const Vector3& dimensions)
    : Target(parent, manager) {
  // Negative dimensions would turn the footprint's winding around and hide it from the cut.
  const float hx = std::fabs(dimensions.x) * 0.5f;
  const float hz = std::fabs(dimensions.z) * 0.5f;
  const float a = orientation.y;
  const float cosA = std::cos(a), sinA = std::sin(a);
  const Vector3 position = GetPosition();
  const Vector3 local[4] = {{hx, 0.0f, hz}, {hx, 0.0f, -hz}, {-hx, 0.0f, -hz}, {-hx, 0.0f, hz}};
  for (int i = 0; i < 4; ++i) {
    const Vector3& c = local[i];
    // Rotates each half-extent corner about y by orientation.y; dimensions (4, 0, 2) at angle 0
    // give corners (±2, ±1) around the position.
    mFootprint[i] = Vector3{c.x * cosA + c.z * sinA, c.y, -c.x * sinA + c.z * cosA} + position;
  }
  mID = NextAIComponentId();
  manager.AddObstacle(this);
  CutFromMesh();
}

Obstacle::~Obstacle() {
  if (mManager) mManager->RemoveObstacle(this);
}

void Obstacle::CutFromMesh() {
  if (!mManager) return;
  std::vector<NavQuad> removed = mManager->GetMesh().AddObstacle(mFootprint);
  // Appends, so each repeated cut adds its removed pieces to those of earlier cuts.
  mRemovedQuads.insert(mRemovedQuads.end(), removed.begin(), removed.end());
}

}  // namespace Nimbic
