#pragma once
// The queue of debug meshes (triangles, simplices, hulls and caller meshes). All of a frame's
// mesh vertices go into one dynamic vertex buffer and their indices into one dynamic 16-bit
// index buffer; each mesh is drawn with the debug shape effect from its own place in them.
// The buffers' sizes are hard limits: a mesh that would overflow them is dropped (with one
// message).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Device.h"
#include "graphics/debug/DebugLifetime.h"
#include "graphics/debug/DebugMeshPacking.h"
#include "graphics/debug/DebugShapeEffect.h"
#include "graphics/display/Camera.h"

namespace Nimbic {

class DebugMeshQueue {
 public:
  static constexpr uint32_t kVertexBufferBytes = 4194304;
  static constexpr uint32_t kIndexBufferBytes = 262144;
  // Mesh vertices are positions only (12 bytes); indices are 16 bits.
  static constexpr std::size_t kMostVertices = kVertexBufferBytes / sizeof(Vector3);
  static constexpr std::size_t kMostIndices = kIndexBufferBytes / sizeof(uint16_t);

  void Add(int lifetimeCode, uint32_t colour, PackedDebugMesh mesh, const Matrix& world = Matrix());
  // Whether a mesh of that many vertices and indices still fits this frame's buffers; when
  // not, the excess message is given. Large meshes built from a few points ask first.
  bool HasRoomFor(std::size_t vertices, std::size_t indices) const;
  void CreateDeviceResources(gfx::Device& device);
  void ReleaseDeviceResources();
  void Draw(gfx::Device& device, DebugShapeEffect& effect, const Camera& camera);
  void Age(float frameTime);
  std::size_t GetCount() const { return mMeshes.size(); }

 private:
  struct Entry {
    PackedDebugMesh mesh;
    uint32_t colour;
    Matrix world;
    DebugLifetime lifetime;
  };
  void CountQueued();
  void Upload();

  std::vector<Entry> mMeshes;
  std::size_t mVertexCount = 0;
  std::size_t mIndexCount = 0;
  std::unique_ptr<gfx::VertexBuffer> mVertexBuffer;
  std::unique_ptr<gfx::IndexBuffer> mIndexBuffer;
  std::unique_ptr<gfx::VertexDeclaration> mDeclaration;
};

}  // namespace Nimbic
