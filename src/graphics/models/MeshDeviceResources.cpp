/*
 * Builds a mesh's device objects from its CPU data. Declarations come first, in the order of
 * mDeclarationElements. Then each subset gets a vertex and an index buffer, filled by Lock, copy
 * and Unlock. Failures are reported through NIMBIC_CHECKED and leave that object empty or unfilled
 * without stopping the rest.
 */
#include "graphics/models/MeshDeviceResources.h"

#include <cstring>

#include "gfx/CheckedCall.h"

namespace Nimbic {
namespace {

// Copies bytes into a freshly created buffer through Lock/Unlock.
template <class Buffer>
void Fill(Buffer& buffer, const void* bytes, std::size_t size) {
  if (size == 0) return;
  void* data = nullptr;
  // A failed lock or a null pointer skips the copy and leaves the buffer unfilled.
  if (gfx::Failed(NIMBIC_CHECKED(buffer.Lock(0, 0, &data, 0))) || !data) return;
  std::memcpy(data, bytes, size);
  NIMBIC_CHECKED(buffer.Unlock());
}

void CreateSubsetBuffers(gfx::Device& device, MeshSubset& subset) {
  if (!gfx::Failed(NIMBIC_CHECKED(
          device.CreateVertexBuffer(static_cast<uint32_t>(subset.mVertexArray.size()), gfx::UsageWriteOnly,
                                    gfx::PoolManaged, subset.mVertexBuffer))) &&
      subset.mVertexBuffer) {
    Fill(*subset.mVertexBuffer, subset.mVertexArray.data(), subset.mVertexArray.size());
  }
  // Two bytes per index, matching the 16-bit index format and the uint16_t elements of
  // mIndexArray.
  const std::size_t indexBytes = subset.mIndexArray.size() * sizeof(uint16_t);
  if (!gfx::Failed(NIMBIC_CHECKED(
          device.CreateIndexBuffer(static_cast<uint32_t>(indexBytes), gfx::UsageWriteOnly, gfx::FormatIndex16,
                                   gfx::PoolManaged, subset.mIndexBuffer))) &&
      subset.mIndexBuffer) {
    Fill(*subset.mIndexBuffer, subset.mIndexArray.data(), indexBytes);
  }
}

}  // namespace

void CreateMeshDeviceResources(gfx::Device& device, Mesh& mesh) {
  mesh.mVertexDeclarations.clear();
  for (const std::vector<gfx::VertexElement>& elements : mesh.mDeclarationElements) {
    // The slot is added before creation, so even after a failed declaration each slot stays at the
    // index that subset.mVertexDecl uses.
    std::unique_ptr<gfx::VertexDeclaration>& declaration = mesh.mVertexDeclarations.emplace_back();
    NIMBIC_CHECKED(device.CreateVertexDeclaration(elements, declaration));
  }
  for (MeshSubset& subset : mesh.mSubsets) CreateSubsetBuffers(device, subset);
}

}  // namespace Nimbic
