#pragma once
// Helpers the GL pixel tests share: reading a saved frame, naming the colour of one pixel and
// finding the pixel a world point lands on.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/PngFile.h"
#include "math/MathTypes.h"

namespace Nimbic::testing {

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The colour a pixel is closest to, by name.
inline std::string Classify(const gfx::Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  const int r = p[0], g = p[1], b = p[2];
  if (r < 10 && g < 10 && b < 10) return "black";
  if (r > 60 && g > 60 && b > 60 && std::abs(r - g) < 20 && std::abs(g - b) < 20) return "white";
  if (r > 2 * g && r > 2 * b) return "red";
  if (g > 2 * r && g > 2 * b) return "green";
  if (b > 2 * r && b > 2 * g) return "blue";
  return "other";
}

struct PixelPosition {
  int x = 0;
  int y = 0;
};

// The pixel of a width × height frame that world lands on: clip space from viewProjection,
// x to the right and y down from the top-left corner.
inline PixelPosition ProjectToPixel(const Vector3& world, const Matrix& viewProjection, int width, int height) {
  const Vector3 clip = Vec3TransformCoord(world, viewProjection);
  return {static_cast<int>((clip.x * 0.5f + 0.5f) * width), static_cast<int>((0.5f - clip.y * 0.5f) * height)};
}

}  // namespace Nimbic::testing
