/*
 * Builds an immovable triangle-mesh body component, either from a graphics mesh fetched by name or
 * from given vertex positions and triangle indices. The by-name and MeshData constructors only
 * delegate down to the buffer constructor. Position and velocity both report a default Vector3.
 */
#include "physics/PhysicsStaticMesh.h"

#include <string>

#include "engine/Engine.h"
#include "physics/ComponentSupport.h"

namespace Nimbic {

// The MeshData temporary from FetchMesh lives until this delegating call ends, so its vectors stay
// valid through the base constructor.
PhysicsStaticMesh::PhysicsStaticMesh(Object* parent, const char* meshName)
    : PhysicsStaticMesh(parent, FindPhysicsSystem(), FetchMesh(meshName)) {}

PhysicsStaticMesh::PhysicsStaticMesh(Object* parent, PhysicsSystem& system, const MeshData& mesh)
    : PhysicsStaticMesh(parent, system, mesh.positions, mesh.indices) {}

PhysicsStaticMesh::PhysicsStaticMesh(Object* parent, PhysicsSystem& system, const std::vector<float>& positions,
                                     const std::vector<std::uint32_t>& indices)
    : BodyComponent(parent, "StaticMesh", system, positions, indices) {
  if (UseClassTable<PhysicsStaticMesh>()) {
    NIMBIC_REGISTER_FUNCTION(&PhysicsStaticMesh::GetWorldTransform);
    NIMBIC_REGISTER_FUNCTION(&PhysicsStaticMesh::GetPosition);
    NIMBIC_REGISTER_FUNCTION(&PhysicsStaticMesh::GetVelocity);
  }
}

PhysicsStaticMesh::MeshData PhysicsStaticMesh::FetchMesh(const char* meshName) {
  MeshData mesh;
  // With no engine or a null name the mesh stays empty, giving a body with no triangles.
  if (!gEngine || !meshName) return mesh;
  CallNamed<void(const std::string&, std::vector<float>&, std::vector<std::uint32_t>&)>(
      gEngine->GetManager("Graphics"), "GetVertexIndexBuffers", std::string(meshName), mesh.positions, mesh.indices);
  return mesh;
}

Vector3 PhysicsStaticMesh::GetPosition() { return Vector3(); }
Vector3 PhysicsStaticMesh::GetVelocity() { return Vector3(); }

}  // namespace Nimbic
