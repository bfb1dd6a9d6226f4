/*
 * Queues packed debug meshes with colour, world matrix and lifetime. Running totals of their
 * vertices and indices let Add refuse meshes that would overflow the fixed buffers. At draw time
 * Upload copies every mesh's positions and indices back to back in queue order. Draw then walks
 * the queue in that same order, advancing a base vertex and a base index past each mesh so its
 * parts address only its own data. Age removes expired meshes and recounts the totals from what
 * remains.
 */
#include "graphics/debug/DebugMeshQueue.h"

#include <cstring>

#include "engine/Log.h"
#include "gfx/CheckedCall.h"

namespace Nimbic {
namespace {

const std::vector<gfx::VertexElement> kMeshVertex = {{0, 0, gfx::DeclFloat3, 0, gfx::UsagePosition, 0}};

}  // namespace

bool DebugMeshQueue::HasRoomFor(std::size_t vertices, std::size_t indices) const {
  // Compared against the room left rather than summed, so large requests cannot overflow, and the
  // totals never pass the limits. With kMostVertices at 349525 positions and 349000 queued, a mesh
  // of 600 vertices is refused.
  if (vertices <= kMostVertices - mVertexCount && indices <= kMostIndices - mIndexCount) return true;
  Log(LogOnce, "Graphics error: Too many debug mesh vertices or indices in one frame; the excess is not drawn.\n");
  return false;
}

void DebugMeshQueue::Add(int lifetimeCode, uint32_t colour, PackedDebugMesh mesh, const Matrix& world) {
  // A mesh without parts, such as one whose packing found no whole triangle, is ignored without a
  // message. The mesh is taken by value, so callers may move it in.
  if (mesh.parts.empty() || !HasRoomFor(mesh.vertices.size(), mesh.indices.size())) return;
  mVertexCount += mesh.vertices.size();
  mIndexCount += mesh.indices.size();
  mMeshes.push_back({std::move(mesh), colour, world, DebugLifetime::FromCode(lifetimeCode)});
}

void DebugMeshQueue::Age(float frameTime) {
  AgeEntries(mMeshes, frameTime);
  // Recounted from scratch because the expired meshes could have been anywhere in the queue.
  CountQueued();
}

void DebugMeshQueue::CountQueued() {
  mVertexCount = 0;
  mIndexCount = 0;
  for (const Entry& entry : mMeshes) {
    mVertexCount += entry.mesh.vertices.size();
    mIndexCount += entry.mesh.indices.size();
  }
}

void DebugMeshQueue::CreateDeviceResources(gfx::Device& device) {
  NIMBIC_CHECKED(device.CreateVertexBuffer(kVertexBufferBytes, gfx::UsageWriteOnly | gfx::UsageDynamic,
                                           gfx::PoolDefault, mVertexBuffer));
  NIMBIC_CHECKED(device.CreateIndexBuffer(kIndexBufferBytes, gfx::UsageWriteOnly | gfx::UsageDynamic,
                                          gfx::FormatIndex16, gfx::PoolDefault, mIndexBuffer));
  NIMBIC_CHECKED(device.CreateVertexDeclaration(kMeshVertex, mDeclaration));
}

void DebugMeshQueue::ReleaseDeviceResources() {
  mVertexBuffer.reset();
  mIndexBuffer.reset();
  mDeclaration.reset();
}

// Copies every queued mesh into the buffers, one after another in queue order.
void DebugMeshQueue::Upload() {
  void* data = nullptr;
  // Only the bytes in use are locked: 1000 positions lock 12000 bytes.
  const auto vertexBytes = static_cast<uint32_t>(mVertexCount * sizeof(Vector3));
  if (!gfx::Failed(NIMBIC_CHECKED(mVertexBuffer->Lock(0, vertexBytes, &data, gfx::LockDiscard))) && data) {
    auto* vertex = static_cast<Vector3*>(data);
    for (const Entry& entry : mMeshes) {
      std::memcpy(vertex, entry.mesh.vertices.data(), entry.mesh.vertices.size() * sizeof(Vector3));
      vertex += entry.mesh.vertices.size();
    }
    NIMBIC_CHECKED(mVertexBuffer->Unlock());
  }
  // When no queued mesh has indices, the index buffer is left alone; every part then has
  // indexCount 0 and Draw issues only non-indexed calls.
  if (mIndexCount == 0) return;
  data = nullptr;
  const auto indexBytes = static_cast<uint32_t>(mIndexCount * sizeof(uint16_t));
  if (!gfx::Failed(NIMBIC_CHECKED(mIndexBuffer->Lock(0, indexBytes, &data, gfx::LockDiscard))) && data) {
    auto* index = static_cast<uint16_t*>(data);
    for (const Entry& entry : mMeshes) {
      // Meshes without indices add nothing here, and Draw's baseIndex also advances by zero for
      // them, so the two stay in step.
      if (entry.mesh.indices.empty()) continue;
      std::memcpy(index, entry.mesh.indices.data(), entry.mesh.indices.size() * sizeof(uint16_t));
      index += entry.mesh.indices.size();
    }
    NIMBIC_CHECKED(mIndexBuffer->Unlock());
  }
}

void DebugMeshQueue::Draw(gfx::Device& device, DebugShapeEffect& effect, const Camera& camera) {
  // Upload runs at each Draw, so the buffers are refilled from the queue every time it is drawn.
  if (mMeshes.empty() || !mVertexBuffer || !mIndexBuffer || !mDeclaration || !effect.IsLoaded()) return;
  Upload();
  NIMBIC_CHECKED(device.SetVertexDeclaration(mDeclaration.get()));
  NIMBIC_CHECKED(device.SetStreamSource(0, mVertexBuffer.get(), 0, sizeof(Vector3)));
  NIMBIC_CHECKED(device.SetIndices(mIndexBuffer.get()));
  uint32_t baseVertex = 0;
  uint32_t baseIndex = 0;
  for (const Entry& entry : mMeshes) {
    // Each mesh gets its own constants and passes; a distance of 1 leaves the mesh unscaled.
    effect.Prepare(entry.colour, entry.lifetime.Fade(), entry.world, camera, 1.0f);
    effect.ForEachPass([&] {
      for (const DebugMeshPart& part : entry.mesh.parts) {
        if (part.indexCount == 0) {
          // Unindexed parts draw vertexCount / 3 triangles straight from the vertex buffer,
          // starting at the mesh's base plus the part's first vertex.
          NIMBIC_CHECKED(device.DrawPrimitive(gfx::PrimitiveTriangleList, baseVertex + part.firstVertex,
                                              part.vertexCount / 3));
        } else {
          // The base vertex offsets the part's local 16-bit indices, so index 0 means the part's
          // first vertex. The first index is the mesh's base index plus the part's own.
          NIMBIC_CHECKED(device.DrawIndexedPrimitive(gfx::PrimitiveTriangleList,
                                                     static_cast<int32_t>(baseVertex + part.firstVertex), 0,
                                                     part.vertexCount, baseIndex + part.firstIndex,
                                                     part.indexCount / 3));
        }
      }
    });
    // Advanced after every mesh in the same order Upload wrote them, so the offsets match the
    // buffers' contents.
    baseVertex += static_cast<uint32_t>(entry.mesh.vertices.size());
    baseIndex += static_cast<uint32_t>(entry.mesh.indices.size());
  }
}

}  // namespace Nimbic
