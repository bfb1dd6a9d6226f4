#pragma once
// The queue of debug lines: every line of a frame goes into one dynamic buffer and is drawn as
// one line list with the "debug_line" shader's DrawLine technique. The buffer's size is a hard
// limit; lines beyond it are dropped (with one message).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Device.h"
#include "graphics/DebugLifetime.h"
#include "math/MathTypes.h"

namespace Nimbic {

class Graphics;

class DebugLineQueue {
 public:
  // Line vertices of 16 bytes (position, packed ARGB colour) the buffer holds.
  static constexpr std::size_t kMostLineVertices = 262144;

  void Add(int lifetimeCode, uint32_t colour, const Vector3& start, const Vector3& end);
  void CreateDeviceResources(gfx::Device& device);
  void ReleaseDeviceResources();
  // Draws every queued line seen through the graphics manager's camera.
  void Draw(Graphics& graphics);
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
