#pragma once
// One decoded picture of a video, ready to upload: RGBA rows, top row first, no padding.
#include <cstdint>
#include <vector>

namespace Nimbic {

struct VideoPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  double seconds = 0.0;   // when it is shown, from the start of the video
  double duration = 0.0;  // how long it stays
};

}  // namespace Nimbic
