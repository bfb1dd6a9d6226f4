/*
 * Builds a full-screen quad as a one-subset Mesh. It has a vertex declaration of a float4
 * clip-space position and a float2 texture coordinate, and one empty material. Its four vertices
 * and six indices are kept both as CPU copies in the subset and in managed, write-only device
 * buffers. Each device call goes through NIMBIC_CHECKED. A failed buffer creation or lock leaves
 * that buffer unfilled, but the mesh is still returned.
 */
#include "graphics/ScreenQuad.h"

#include <cstring>

#include "gfx/CheckedCall.h"

namespace Nimbic {
namespace {

struct QuadVertex {
  float x, y, z, w;
  float u, v;
};

// Corners run top-left, top-right, bottom-right, bottom-left, with w = 1. Texture v grows downward
// while y grows upward, so (-1, 1) maps to texture (0, 0).
constexpr QuadVertex kVertices[] = {
    {-1, 1, 0, 1, 0, 0}, {1, 1, 0, 1, 1, 0}, {1, -1, 0, 1, 1, 1}, {-1, -1, 0, 1, 0, 1}};
// Two triangles share the diagonal from vertex 0 (top-left) to vertex 2 (bottom-right).
constexpr uint16_t kIndices[] = {0, 1, 2, 2, 3, 0};

// Copies bytes into a freshly created buffer through Lock/Unlock.
template <class Buffer>
void Fill(Buffer& buffer, const void* bytes, uint32_t size) {
  void* data = nullptr;
  if (gfx::Failed(NIMBIC_CHECKED(buffer.Lock(0, size, &data, 0)))) return;
  std::memcpy(data, bytes, size);
  NIMBIC_CHECKED(buffer.Unlock());
}

}  // namespace

std::unique_ptr<Mesh> CreateScreenQuad(gfx::Device& device) {
  auto mesh = std::make_unique<Mesh>();
  // Offset 16 skips the four position floats; with u and v the stride is 24 bytes, which is
  // sizeof(QuadVertex).
  const std::vector<gfx::VertexElement> elements = {
      {0, 0, gfx::DeclFloat4, 0, gfx::UsagePosition, 0},
      {0, 16, gfx::DeclFloat2, 0, gfx::UsageTexCoord, 0},
  };
  std::unique_ptr<gfx::VertexDeclaration> declaration;
  NIMBIC_CHECKED(device.CreateVertexDeclaration(elements, declaration));
  mesh->mVertexDeclarations.push_back(std::move(declaration));
  mesh->mMaterials.emplace_back();

  MeshSubset& subset = mesh->mSubsets.emplace_back();
  subset.mVertexStride = sizeof(QuadVertex);
  subset.mNumVertices = 4;
  subset.mVertexData.resize(sizeof kVertices);
  std::memcpy(subset.mVertexData.data(), kVertices, sizeof kVertices);
  subset.mIndexArray.assign(std::begin(kIndices), std::end(kIndices));

  if (!gfx::Failed(NIMBIC_CHECKED(
          device.CreateVertexBuffer(sizeof kVertices, gfx::UsageWriteOnly, gfx::PoolManaged, subset.mVertexBuffer)))) {
    Fill(*subset.mVertexBuffer, kVertices, sizeof kVertices);
  }
  if (!gfx::Failed(NIMBIC_CHECKED(device.CreateIndexBuffer(sizeof kIndices, gfx::UsageWriteOnly, gfx::FormatIndex16,
                                                           gfx::PoolManaged, subset.mIndexBuffer)))) {
    Fill(*subset.mIndexBuffer, kIndices, sizeof kIndices);
  }
  return mesh;
}

}  // namespace Nimbic
