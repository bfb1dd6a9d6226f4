#pragma once
// Immovable triangle geometry, kept in a k-d tree for the contact handlers' box queries and for
// rays. Its box is the bounds of all its triangles.
#include <cstdint>
#include <vector>

#include "physics/PhysMatrix4.h"
#include "physics/PhysicsObject.h"
#include "physics/TriangleTree.h"

namespace Nimbic {

class StaticMesh : public PhysicsObject {
 public:
  // positions: three floats per vertex, world space; indices: three per triangle. Triangles that
  // name a missing vertex are left out with a logged message.
  StaticMesh(PhysicsSystem& system, const std::vector<float>& positions, const std::vector<std::uint32_t>& indices);

  void GetState(BodyState& out) const override { GetDefaultState(out); }
  void Update(float dt) override { (void)dt; }
  float RayIntersect(const PhysVector3& origin, const PhysVector3& direction, PhysVector3& hitPoint) override;
  // Each triangle once, in the tree's order.
  void QueryTriangles(const PhysVector3& boxCentre, const PhysVector3& boxHalfExtents,
                      std::vector<ContactTriangle>& out) const override;

  const TriangleTree& GetTree() const { return mTree; }
  PhysMatrix4 GetWorldMatrix() const { return PhysMatrix4::Identity(); }

 private:
  TriangleTree mTree;
  mutable std::vector<std::uint32_t> mQueryScratch;
};

}  // namespace Nimbic
