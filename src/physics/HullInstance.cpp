/*
 * Keeps one body's world-space copy of a hull's vertices. Place transforms each distinct vertex
 * once and copies the result into every slot that shares it, so ComputeBox, RadiusAround and
 * GetShape read whatever the last Place wrote; before any Place they read the local vertices and a
 * centre at the origin. GetShape hands out pointers into this instance's vectors, whose sizes
 * never change after construction.
 */
#include "physics/HullInstance.h"

#include <algorithm>

namespace Nimbic {

HullInstance::HullInstance(const ConvexHull& hull) : mHull(&hull), mWorldVertices(hull.GetVertices()) {
  // Built in the order of GetDistinctVertices, so entry k here belongs to distinct[k], and the
  // hull's slot table indexes into this list.
  for (std::uint32_t k : hull.GetDistinctVertices()) mDistinctWorldVertices.push_back(mWorldVertices[k]);
}

void HullInstance::Place(const PhysMatrix4& transform) {
  const std::vector<PhysVector3>& local = mHull->GetVertices();
  const std::vector<std::uint32_t>& distinct = mHull->GetDistinctVertices();
  const std::vector<std::uint32_t>& slots = mHull->GetDistinctSlots();
  for (std::size_t k = 0; k < distinct.size(); ++k) mDistinctWorldVertices[k] = transform.TransformAffine(local[distinct[k]]);
  // Repeated vertices copy their distinct point's result, so they hold the same bits without being
  // transformed again.
  for (std::size_t k = 0; k < local.size(); ++k) mWorldVertices[k] = mDistinctWorldVertices[slots[k]];
  // The test centre is the body-frame origin carried into the world.
  mCentre = transform.TransformAffine(PhysVector3());
}

void HullInstance::ComputeBox(PhysVector3& centre, PhysVector3& halfExtents) const {
  // A refused body's empty hull gives a zero-size box at the centre.
  if (mDistinctWorldVertices.empty()) {
    centre = mCentre;
    halfExtents = PhysVector3();
    return;
  }
  PhysVector3 low = mDistinctWorldVertices[0], high = mDistinctWorldVertices[0];
  for (const PhysVector3& v : mDistinctWorldVertices) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
  }
  centre = (low + high) * 0.5f;
  halfExtents = (high - low) * 0.5f;
}

float HullInstance::RadiusAround(const PhysVector3& point) const {
  float radius = 0.0f;
  // Starts at 0, so an empty hull gives a radius of 0.
  for (const PhysVector3& v : mDistinctWorldVertices) radius = std::max(radius, Length(v - point));
  return radius;
}

Collision::ConvexShape HullInstance::GetShape() const {
  Collision::ConvexShape shape;
  shape.points = mWorldVertices.data();
  shape.count = static_cast<std::uint32_t>(mWorldVertices.size());
  shape.centre = mCentre;
  shape.distinctPoints = mDistinctWorldVertices.data();
  shape.distinctIndices = mHull->GetDistinctVertices().data();
  shape.distinctCount = static_cast<std::uint32_t>(mDistinctWorldVertices.size());
  return shape;
}

}  // namespace Nimbic
