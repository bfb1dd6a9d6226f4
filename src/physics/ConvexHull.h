#pragma once
// A closed convex triangle mesh in body coordinates with the mass properties of the solid it
// encloses at unit density. Built once per shape; HullInstance places it in the world.
#include <cstdint>
#include <vector>

#include "physics/PhysMatrix4.h"
#include "physics/PhysVector3.h"

namespace Nimbic {

class ConvexHull {
 public:
  ConvexHull() = default;
  // triangles: three vertex indices each, wound counter-clockwise seen from outside (the other
  // winding gives the same mass properties).
  ConvexHull(std::vector<PhysVector3> vertices, std::vector<std::uint32_t> triangles);

  // 24 vertices and 12 triangles: every face its own unit square, turned into place by quarter
  // turns and scaled to the full edge lengths; centred on the origin.
  static ConvexHull Box(const PhysVector3& dimensions);

  const std::vector<PhysVector3>& GetVertices() const { return mVertices; }
  const std::vector<std::uint32_t>& GetTriangles() const { return mTriangles; }
  std::uint32_t GetVertexCount() const { return static_cast<std::uint32_t>(mVertices.size()); }
  std::uint32_t GetTriangleCount() const { return static_cast<std::uint32_t>(mTriangles.size() / 3); }
  // Each vertex value once, by the index of its first appearance, in order: a box gives each face
  // its own four corners, so 24 vertices hold 8 points.
  const std::vector<std::uint32_t>& GetDistinctVertices() const { return mDistinctVertices; }
  // For every vertex, its point's position in GetDistinctVertices.
  const std::vector<std::uint32_t>& GetDistinctSlots() const { return mDistinctSlots; }

  float GetMass() const { return mMass; }
  const PhysVector3& GetCentreOfMass() const { return mCentreOfMass; }
  // About the centre of mass; the 3×3 part is used.
  const PhysMatrix4& GetInertia() const { return mInertia; }

 private:
  void ComputeMassProperties();
  void FindDistinctVertices();

  std::vector<PhysVector3> mVertices;
  std::vector<std::uint32_t> mTriangles;
  std::vector<std::uint32_t> mDistinctVertices;
  std::vector<std::uint32_t> mDistinctSlots;
  float mMass = 0.0f;
  PhysVector3 mCentreOfMass;
  PhysMatrix4 mInertia;
};

}  // namespace Nimbic
