#pragma once
// A debug mesh made ready for the shared 16-bit index buffer. Each part is drawn with its own
// base vertex and first index, so meshes packed one after another never read each other's
// vertices. A mesh whose indices do not fit 16 bits (physics meshes of many vertices) is split
// into parts of at most 65,536 vertices each, with its triangles renumbered, never truncated.
#include <cstdint>
#include <vector>

#include "math/MathTypes.h"

namespace Nimbic {

struct DebugMeshPart {
  uint32_t firstVertex = 0;  // within the packed mesh
  uint32_t vertexCount = 0;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;  // 0 for a mesh without indices: vertexCount / 3 triangles
};

struct PackedDebugMesh {
  std::vector<Vector3> vertices;
  std::vector<uint16_t> indices;
  std::vector<DebugMeshPart> parts;
};

// The most vertices one part can address with 16-bit indices.
constexpr uint32_t kMostPartVertices = 65536;

// Triangles of three vertices each; a trailing one or two vertices are left out.
PackedDebugMesh PackDebugMesh(const std::vector<Vector3>& vertices);
// Indexed triangles; a trailing one or two indices are left out. False when an index names no
// vertex: nothing of such a mesh may be drawn.
bool PackDebugMesh(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                   PackedDebugMesh& packed);

}  // namespace Nimbic
