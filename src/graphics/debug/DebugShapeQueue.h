#pragma once
// The queue of debug shapes (boxes, spheres, cones and points), each drawn from its prebuilt
// buffers with the debug shape effect. The prebuilt buffers live in the device's default pool,
// so they follow the device's loss and reset; queued shapes survive it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Device.h"
#include "graphics/debug/DebugLifetime.h"
#include "graphics/debug/DebugShapeEffect.h"
#include "graphics/display/Camera.h"

namespace Nimbic {

// The prebuilt shapes by their ids.
enum class DebugShape : uint32_t { Box = 1, Sphere = 3, Cone = 4 };

class DebugShapeQueue {
 public:
  // More shapes than this in one frame are dropped (with one message): each is a draw call.
  static constexpr std::size_t kMostShapes = 65536;

  // world places the unit shape. A point keeps its size on screen: it is scaled by its
  // distance from the camera when drawn.
  void Add(int lifetimeCode, uint32_t colour, DebugShape shape, const Matrix& world, bool point = false);
  void CreateDeviceResources(gfx::Device& device);
  void ReleaseDeviceResources();
  void Draw(gfx::Device& device, DebugShapeEffect& effect, const Camera& camera);
  void Age(float frameTime) { AgeEntries(mShapes, frameTime); }
  std::size_t GetCount() const { return mShapes.size(); }

 private:
  struct Entry {
    DebugLifetime lifetime;
    uint32_t colour;
    DebugShape shape;
    bool point;
    Matrix world;
  };
  struct Buffers {
    std::unique_ptr<gfx::VertexBuffer> vertices;
    std::unique_ptr<gfx::IndexBuffer> indices;
    uint32_t numVertices = 0;
    uint32_t numIndices = 0;
  };
  static std::size_t Slot(DebugShape shape);

  std::vector<Entry> mShapes;
  std::array<Buffers, 3> mBuffers;
  std::unique_ptr<gfx::VertexDeclaration> mDeclaration;
};

}  // namespace Nimbic
