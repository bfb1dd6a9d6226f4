#pragma once
// The queue of debug text, on the screen or at a point of the world. A text fades with the
// rest of its lifetime: its colour's alpha is scaled by the fade when it is drawn. Like the
// other debug queues it has a hard limit; texts beyond it are dropped (with one message).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/debug/DebugLifetime.h"
#include "math/MathTypes.h"

namespace Nimbic {

class DebugTextQueue {
 public:
  // The face and size of DebugDrawScreenText and DebugDrawWorldText.
  static constexpr char kDefaultFace[] = "Fixedsys";
  static constexpr int kDefaultSize = 10;
  // Each text is laid out and drawn on its own, so this many already fill a frame.
  static constexpr std::size_t kMostTexts = 16384;

  struct Entry {
    std::string text;
    std::string face;
    int size = kDefaultSize;
    float scale = 1.0f;
    Vector3 position;  // pixels (x, y) on the screen, or a world position
    bool screen = true;
    uint32_t colour = 0;
    DebugLifetime lifetime;
  };

  void Add(int lifetimeCode, uint32_t colour, const Vector3& position, bool screen, const char* face, int size,
           float scale, const char* text);
  void Age(float frameTime) { AgeEntries(mTexts, frameTime); }
  const std::vector<Entry>& GetEntries() const { return mTexts; }
  std::size_t GetCount() const { return mTexts.size(); }

 private:
  std::vector<Entry> mTexts;
};

// The colour with its alpha scaled by fade, rounded.
uint32_t FadeTextColour(uint32_t colour, float fade);
// The pixel of a screen text's position (truncated); false for one too far off screen to hold
// in pixel coordinates.
bool ScreenTextPixel(const Vector3& position, int& x, int& y);
// The pixel where a world position is seen (truncated), on a back buffer of width x height.
// False for a position at or behind the camera's eye, which must not be drawn at all.
bool ProjectWorldText(const Vector3& position, const Matrix& viewProjection, unsigned width, unsigned height, int& x,
                      int& y);

}  // namespace Nimbic
