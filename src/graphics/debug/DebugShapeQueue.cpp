/*
 * Queues instances of the three prebuilt shapes, each with lifetime, colour, world matrix and a
 * point flag. They are drawn from static vertex and index buffers built once per device.
 * CreateDeviceResources builds the geometry and fills one buffer pair per shape in the slot order
 * Slot gives. Draw binds each entry's pair, prepares the shape effect and issues one indexed draw
 * per pass, skipping any slot whose buffers are missing.
 */
#include "graphics/debug/DebugShapeQueue.h"

#include <cstring>

#include "engine/Log.h"
#include "gfx/CheckedCall.h"
#include "graphics/debug/DebugShapeGeometry.h"

namespace Nimbic {
namespace {

// Offsets 0, 12, 24, 32 and 44 follow the field order of the 56-byte DebugShapeVertex.
const std::vector<gfx::VertexElement> kShapeVertex = {
    {0, 0, gfx::DeclFloat3, 0, gfx::UsagePosition, 0}, {0, 12, gfx::DeclFloat3, 0, gfx::UsageNormal, 0},
    {0, 24, gfx::DeclFloat2, 0, gfx::UsageTexCoord, 0}, {0, 32, gfx::DeclFloat3, 0, gfx::UsageTangent, 0},
    {0, 44, gfx::DeclFloat3, 0, gfx::UsageBinormal, 0},
};

constexpr int kSphereSegments = 20;
constexpr int kConeSegments = 20;

// Fills a write-only buffer once; a failed lock leaves it empty (and reported).
template <class Buffer>
void Fill(Buffer& buffer, const void* source, std::size_t bytes) {
  void* data = nullptr;
  // Each buffer is created with exactly bytes, so the copy fills it.
  if (gfx::Failed(NIMBIC_CHECKED(buffer.Lock(0, 0, &data, 0))) || !data) return;
  std::memcpy(data, source, bytes);
  NIMBIC_CHECKED(buffer.Unlock());
}

}  // namespace

std::size_t DebugShapeQueue::Slot(DebugShape shape) {
  switch (shape) {
    case DebugShape::Box: return 0;
    case DebugShape::Sphere: return 1;
    case DebugShape::Cone: return 2;
  }
  // Reached only for a value outside the three enumerators, which falls back to the box slot.
  return 0;
}

void DebugShapeQueue::Add(int lifetimeCode, uint32_t colour, DebugShape shape, const Matrix& world, bool point) {
  // Checked before adding, so at most kMostShapes entries are ever queued.
  if (mShapes.size() >= kMostShapes) {
    Log(LogOnce, "Graphics error: Too many debug shapes in one frame; the excess is not drawn.\n");
    return;
  }
  mShapes.push_back({DebugLifetime::FromCode(lifetimeCode), colour, shape, point, world});
}

void DebugShapeQueue::CreateDeviceResources(gfx::Device& device) {
  // Built in Slot's order: box 0, sphere 1, cone 2. With 20 segments the sphere has 21 x 21 = 441
  // vertices and 760 triangles, and the cone has 63 vertices.
  const DebugShapeGeometry shapes[] = {BuildDebugBox(), BuildDebugSphere(kSphereSegments, kSphereSegments),
                                       BuildDebugCone(kConeSegments)};
  for (std::size_t i = 0; i < mBuffers.size(); ++i) {
    Buffers& buffers = mBuffers[i];
    const DebugShapeGeometry& shape = shapes[i];
    buffers.numVertices = static_cast<uint32_t>(shape.vertices.size());
    buffers.numIndices = static_cast<uint32_t>(shape.indices.size());
    const uint32_t vertexBytes = buffers.numVertices * static_cast<uint32_t>(sizeof(DebugShapeVertex));
    const uint32_t indexBytes = buffers.numIndices * static_cast<uint32_t>(sizeof(uint16_t));
    // Fill runs only after a successful creation.
    if (!gfx::Failed(NIMBIC_CHECKED(
            device.CreateVertexBuffer(vertexBytes, gfx::UsageWriteOnly, gfx::PoolDefault, buffers.vertices)))) {
      Fill(*buffers.vertices, shape.vertices.data(), vertexBytes);
    }
    if (!gfx::Failed(NIMBIC_CHECKED(device.CreateIndexBuffer(indexBytes, gfx::UsageWriteOnly, gfx::FormatIndex16,
                                                             gfx::PoolDefault, buffers.indices)))) {
      Fill(*buffers.indices, shape.indices.data(), indexBytes);
    }
  }
  NIMBIC_CHECKED(device.CreateVertexDeclaration(kShapeVertex, mDeclaration));
}

void DebugShapeQueue::ReleaseDeviceResources() {
  // Replacing each slot with a default-constructed Buffers drops its vertex and index buffers.
  for (Buffers& buffers : mBuffers) buffers = {};
  mDeclaration.reset();
}

void DebugShapeQueue::Draw(gfx::Device& device, DebugShapeEffect& effect, const Camera& camera) {
  if (mShapes.empty() || !mDeclaration || !effect.IsLoaded()) return;
  NIMBIC_CHECKED(device.SetVertexDeclaration(mDeclaration.get()));
  for (const Entry& entry : mShapes) {
    Buffers& buffers = mBuffers[Slot(entry.shape)];
    if (!buffers.vertices || !buffers.indices) continue;
    // The translation row of the world matrix is taken as the shape's centre.
    const Vector3 centre(entry.world.m[3][0], entry.world.m[3][1], entry.world.m[3][2]);
    // A point is scaled by its distance from the camera so it keeps its size on screen: a point 10
    // units away passes 10.
    const float distance = entry.point ? Vec3Length(Vec3TransformCoord(centre, camera.GetView())) : 1.0f;
    NIMBIC_CHECKED(device.SetStreamSource(0, buffers.vertices.get(), 0, sizeof(DebugShapeVertex)));
    NIMBIC_CHECKED(device.SetIndices(buffers.indices.get()));
    effect.Prepare(entry.colour, entry.lifetime.Fade(), entry.world, camera, distance);
    effect.ForEachPass([&] {
      // Index counts are multiples of three, so 36 box indices draw its 12 triangles.
      NIMBIC_CHECKED(device.DrawIndexedPrimitive(gfx::PrimitiveTriangleList, 0, 0, buffers.numVertices, 0,
                                                 buffers.numIndices / 3));
    });
  }
}

}  // namespace Nimbic
