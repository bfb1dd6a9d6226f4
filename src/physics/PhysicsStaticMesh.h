#pragma once
// The component that is immovable triangle geometry taken from a graphics mesh.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "math/MathTypes.h"
#include "physics/StaticMesh.h"

namespace Nimbic {

class PhysicsStaticMesh final : public Component, public StaticMesh {
 public:
  // The triangles of the graphics mesh of that name; an unknown mesh gives none.
  PhysicsStaticMesh(Object* parent, const char* meshName);
  // positions: three floats per vertex; indices: three per triangle.
  PhysicsStaticMesh(Object* parent, PhysicsSystem& system, const std::vector<float>& positions,
                    const std::vector<std::uint32_t>& indices);

  using StaticMesh::RayIntersect;

  // Named functions and script methods.
  Matrix GetWorldTransform();
  Vector3 GetPosition();
  // Always zero.
  Vector3 GetVelocity();

  // Script methods.
  Matrix GetTransform();
  float RayIntersect(const Vector3& origin, const Vector3& direction);
  int GetInstanceID();
  int GetNumCollisions();
  CollisionEntry GetCollision(int index);

 private:
  struct MeshData {
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;
  };
  static MeshData FetchMesh(const char* meshName);
  PhysicsStaticMesh(Object* parent, PhysicsSystem& system, const MeshData& mesh);
};

}  // namespace Nimbic
