/*
 * Collects debug lines with their lifetimes. At draw time it writes each line as two coloured
 * vertices into one dynamic vertex buffer and draws them all in one line-list call in every pass
 * of the DrawLine technique. Draw returns early until CreateDeviceResources has made the buffer
 * and declaration. Add refuses lines once the buffer would overflow.
 */
#include "graphics/debug/DebugLineQueue.h"

#include <cstring>

#include "engine/Log.h"
#include "gfx/CheckedCall.h"

namespace Nimbic {
namespace {

struct LineVertex {
  Vector3 position;
  uint32_t colour;
};
// The colour follows 12 bytes of position, matching the offset 12 given to the colour element in
// kLineVertex.
static_assert(sizeof(LineVertex) == 16, "the line vertex of the debug_line shader");

const std::vector<gfx::VertexElement> kLineVertex = {
    {0, 0, gfx::DeclFloat3, 0, gfx::UsagePosition, 0},
    {0, 12, gfx::DeclColor, 0, gfx::UsageColor, 0},
};

constexpr char kTechniqueName[] = "DrawLine";

}  // namespace

bool DebugLineQueue::HasRoomFor(std::size_t lines) const {
  // Written as room left under the limit, so the sum cannot overflow. At 262144 vertices, 131072
  // lines fit; with 131072 queued, the room is 0 and the size never passes the limit.
  if (lines <= kMostLineVertices / 2 - mLines.size()) return true;
  Log(LogOnce, "Graphics error: Too many debug lines in one frame; the excess is not drawn.\n");
  return false;
}

void DebugLineQueue::Add(int lifetimeCode, uint32_t colour, const Vector3& start, const Vector3& end) {
  if (!HasRoomFor(1)) return;
  mLines.push_back({start, end, colour, DebugLifetime::FromCode(lifetimeCode)});
}

void DebugLineQueue::CreateDeviceResources(gfx::Device& device) {
  NIMBIC_CHECKED(device.CreateVertexBuffer(static_cast<uint32_t>(kMostLineVertices * sizeof(LineVertex)),
                                           gfx::UsageWriteOnly | gfx::UsageDynamic, gfx::PoolDefault,
                                           mVertexBuffer));
  NIMBIC_CHECKED(device.CreateVertexDeclaration(kLineVertex, mDeclaration));
}

void DebugLineQueue::ReleaseDeviceResources() {
  mVertexBuffer.reset();
  mDeclaration.reset();
}

void DebugLineQueue::Draw(gfx::Device& device, DebugEffect& effect, const Camera& camera) {
  if (mLines.empty() || !mVertexBuffer || !mDeclaration || !effect.IsLoaded()) return;
  // Two vertices of 16 bytes per line: 1000 lines lock 32000 bytes.
  const uint32_t bytes = static_cast<uint32_t>(mLines.size() * 2 * sizeof(LineVertex));
  void* data = nullptr;
  // Discard drops the old contents, which are rewritten in full below.
  if (gfx::Failed(NIMBIC_CHECKED(mVertexBuffer->Lock(0, bytes, &data, gfx::LockDiscard))) || !data) return;
  auto* vertex = static_cast<LineVertex*>(data);
  for (const Line& line : mLines) {
    *vertex++ = {line.start, line.colour};
    *vertex++ = {line.end, line.colour};
  }
  NIMBIC_CHECKED(mVertexBuffer->Unlock());

  effect.SetMatrix("g_WorldViewProject", camera.GetViewProj());
  effect.SetTechnique(kTechniqueName);
  NIMBIC_CHECKED(device.SetVertexDeclaration(mDeclaration.get()));
  NIMBIC_CHECKED(device.SetStreamSource(0, mVertexBuffer.get(), 0, sizeof(LineVertex)));
  effect.ForEachPass([&] {
    // The primitive count is the line count, one line per vertex pair.
    NIMBIC_CHECKED(device.DrawPrimitive(gfx::PrimitiveLineList, 0, static_cast<uint32_t>(mLines.size())));
  });
}

}  // namespace Nimbic
