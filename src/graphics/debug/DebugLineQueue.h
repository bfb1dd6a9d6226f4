#pragma once
// The queue of debug lines: every line of a frame goes into one dynamic buffer and is drawn as
// one line list with the debug line effect's DrawLine technique. The buffer's size is a hard
// limit; lines beyond it are dropped (with one message).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Device.h"
#include "graphics/debug/DebugEffect.h"
#include "graphics/debug/DebugLifetime.h"
#include "graphics/display/Camera.h"
#include "math/MathTypes.h"

namespace Nimbic {

class DebugLineQueue {
 public:
  // Line vertices of 16 bytes (position, packed ARGB colour) the buffer holds.
  static constexpr std::size_t kMostLineVertices = 262144;
  static constexpr char kEffectPath[] = "../assets/shaders/debug_line.fx";

  void Add(int lifetimeCode, uint32_t colour, const Vector3& start, const Vector3& end);
  // Whether that many more lines fit this frame's buffer; when not, the excess message is given.
  bool HasRoomFor(std::size_t lines) const;
  void CreateDeviceResources(gfx::Device& device);
  void ReleaseDeviceResources();
  // Draws every queued line seen through the camera, with the debug line effect.
  void Draw(gfx::Device& device, DebugEffect& effect, const Camera& camera);
  // Ages by the frame time and removes the expired lines.
  void Age(float frameTime) { AgeEntries(mLines, frameTime); }
  std::size_t GetCount() const { return mLines.size(); }

 private:
  struct Line {
    Vector3 start;
    Vector3 end;
    uint32_t colour;
    DebugLifetime lifetime;
  };

  std::vector<Line> mLines;
  std::unique_ptr<gfx::VertexBuffer> mVertexBuffer;
  std::unique_ptr<gfx::VertexDeclaration> mDeclaration;
};

}  // namespace Nimbic
