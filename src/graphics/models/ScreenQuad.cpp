/*
 * Builds a four-vertex, two-triangle mesh by hand. It is shaped like a loaded model, with one
 * declaration, position offset, material and subset, and is put straight on the device.
 */
#include "graphics/models/ScreenQuad.h"

#include <cstring>

#include "graphics/models/MeshDeviceResources.h"

namespace Nimbic {
namespace {

struct QuadVertex {
  float x, y, z, w;
  float u, v;
};

// Runs clockwise from the top left in clip space with w = 1; the 24-byte layout matches the
// declaration, with the FLOAT4 position at 0 and the FLOAT2 texture coordinate at 16.
constexpr QuadVertex kVertices[] = {
    {-1, 1, 0, 1, 0, 0}, {1, 1, 0, 1, 1, 0}, {1, -1, 0, 1, 1, 1}, {-1, -1, 0, 1, 0, 1}};
// The two triangles share the diagonal from vertex 0 (top left) to vertex 2 (bottom right).
constexpr uint16_t kIndices[] = {0, 1, 2, 2, 3, 0};

}  // namespace

std::unique_ptr<Mesh> CreateScreenQuad(gfx::Device& device) {
  auto mesh = std::make_unique<Mesh>();
  mesh->mDeclarationElements.push_back({
      {0, 0, gfx::DeclFloat4, 0, gfx::UsagePosition, 0},
      {0, 16, gfx::DeclFloat2, 0, gfx::UsageTexCoord, 0},
  });
  mesh->mPositionOffsets.push_back(0);
  mesh->mMaterials.emplace_back();

  MeshSubset& subset = mesh->mSubsets.emplace_back();
  subset.mVertexStride = sizeof(QuadVertex);
  subset.mNumVertices = 4;
  subset.mVertexArray.resize(sizeof kVertices);
  std::memcpy(subset.mVertexArray.data(), kVertices, sizeof kVertices);
  subset.mIndexArray.assign(std::begin(kIndices), std::end(kIndices));
  CreateMeshDeviceResources(device, *mesh);
  return mesh;
}

}  // namespace Nimbic
