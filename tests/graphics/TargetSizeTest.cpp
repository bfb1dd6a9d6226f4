/*
 * Checks ComputeTargetSize. A screen target scales the back buffer by its ratios and rounds to the
 * nearest pixel, while a fixed target keeps the given pixels. Each dimension is then held between
 * 1 and 16384, so zero, negative, NaN or huge inputs still give a usable size.
 */
#include "graphics/display/TargetSize.h"

#include <gtest/gtest.h>

#include <limits>

namespace Nimbic {
namespace {

TEST(TargetSizeTest, ScreenTargetsFollowTheBackBufferAndNeverVanish) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    bool fixed;
    float width, height;
    uint32_t backWidth, backHeight;
    uint32_t expectedWidth, expectedHeight;
  } cases[] = {
      {"half of 800x600", false, 0.5f, 0.5f, 800, 600, 400, 300},
      {"half of 1024x768", false, 0.5f, 0.5f, 1024, 768, 512, 384},
      {"rounded to nearest", false, 0.3333f, 0.6667f, 800, 600, 267, 400},
      {"tiny ratios keep one pixel", false, 0.0001f, 0.0f, 800, 600, 1, 1},
      {"negative and NaN keep one pixel", false, -2.0f, nan, 800, 600, 1, 1},
      {"a zero back buffer keeps one pixel", false, 1.0f, 1.0f, 0, 0, 1, 1},
      {"huge ratios are bounded", false, 1e9f, 2.0f, 800, 600, 16384, 1200},
      {"fixed keeps its pixels", true, 64, 32, 800, 600, 64, 32},
      // The largest unsigned number a script can pass turns into 2^32 on its way through float.
      {"fixed beyond the largest is bounded", true, 4294967295.0f, 16385.0f, 800, 600, 16384, 16384},
  };
  // For example, 0.3333 × 800 = 266.64 rounds to 267. 1e9 × 800 is bounded to 16384, while 2.0 ×
  // 600 = 1200 passes unchanged.
  for (const Case& c : cases) {
    const TargetSize size = ComputeTargetSize(c.fixed, c.width, c.height, c.backWidth, c.backHeight);
    EXPECT_EQ(size.width, c.expectedWidth) << c.what;
    EXPECT_EQ(size.height, c.expectedHeight) << c.what;
  }
}

}  // namespace
}  // namespace Nimbic
