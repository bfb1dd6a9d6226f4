#pragma once
// Turns decoded frames of any pixel format and size into RGBA pictures of the same size.
#include "video/MediaError.h"
#include "video/VideoPicture.h"

struct AVFrame;
struct SwsContext;

namespace Nimbic {

class PictureConverter {
 public:
  // Larger pictures are refused rather than allocated: no texture would hold them.
  static constexpr int kLargestSide = 8192;

  PictureConverter() = default;
  ~PictureConverter();
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;

  // Fills picture's size and pixels; its times are the caller's.
  bool Convert(const AVFrame& frame, VideoPicture& picture, MediaError& error);

 private:
  SwsContext* mScaler = nullptr;
};

}  // namespace Nimbic
