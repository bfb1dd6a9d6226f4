#pragma once
// The component that is immovable triangle geometry taken from a graphics mesh.
#include <cstdint>
#include <vector>

#include "math/MathTypes.h"
#include "physics/BodyComponent.h"
#include "physics/StaticMesh.h"

namespace Nimbic {

class PhysicsStaticMesh final : public BodyComponent<StaticMesh> {
 public:
  // The triangles of the graphics mesh of that name; an unknown mesh gives none.
  PhysicsStaticMesh(Object* parent, const char* meshName);
  // positions: three floats per vertex; indices: three per triangle.
  PhysicsStaticMesh(Object* parent, PhysicsSystem& system, const std::vector<float>& positions,
                    const std::vector<std::uint32_t>& indices);

  // Named functions and script methods.
  Vector3 GetPosition();
  // Always zero.
  Vector3 GetVelocity();

 private:
  struct MeshData {
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;
  };
  static MeshData FetchMesh(const char* meshName);
  PhysicsStaticMesh(Object* parent, PhysicsSystem& system, const MeshData& mesh);
};

}  // namespace Nimbic
