#include "graphics/debug/DebugTextQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace Nimbic {

void DebugTextQueue::Add(int lifetimeCode, uint32_t colour, const Vector3& position, bool screen, const char* face,
                         int size, float scale, const char* text) {
  if (mTexts.size() >= kMostTexts) {
    Log(LogOnce, "Graphics error: Too many debug texts in one frame; the excess is not drawn.\n");
    return;
  }
  mTexts.push_back({text ? text : "", face ? face : kDefaultFace, size, scale, position, screen, colour,
                    DebugLifetime::FromCode(lifetimeCode)});
}

uint32_t FadeTextColour(uint32_t colour, float fade) {
  const float alpha = static_cast<float>(colour >> 24) * std::clamp(fade, 0.0f, 1.0f);
  return (static_cast<uint32_t>(std::lround(alpha)) << 24) | (colour & 0x00FFFFFFu);
}

namespace {
// Pixels farther off screen than this are not drawn; the bound also keeps the conversion to
// int defined.
constexpr float kFarthestPixel = 1.0e6f;

bool ToPixel(float sx, float sy, int& x, int& y) {
  if (!(std::fabs(sx) < kFarthestPixel && std::fabs(sy) < kFarthestPixel)) return false;
  x = static_cast<int>(sx);
  y = static_cast<int>(sy);
  return true;
}
}  // namespace

bool ScreenTextPixel(const Vector3& position, int& x, int& y) { return ToPixel(position.x, position.y, x, y); }

bool ProjectWorldText(const Vector3& position, const Matrix& viewProjection, unsigned width, unsigned height, int& x,
                      int& y) {
  const Matrix& m = viewProjection;
  const float px = position.x * m.m[0][0] + position.y * m.m[1][0] + position.z * m.m[2][0] + m.m[3][0];
  const float py = position.x * m.m[0][1] + position.y * m.m[1][1] + position.z * m.m[2][1] + m.m[3][1];
  const float pw = position.x * m.m[0][3] + position.y * m.m[1][3] + position.z * m.m[2][3] + m.m[3][3];
  // Dividing by a w at or below zero would mirror a point behind the eye onto the screen.
  if (!(pw > 0.0f)) return false;
  const float sx = (px / pw * 0.5f + 0.5f) * static_cast<float>(width);
  const float sy = (0.5f - py / pw * 0.5f) * static_cast<float>(height);
  return ToPixel(sx, sy, x, y);
}

}  // namespace Nimbic
