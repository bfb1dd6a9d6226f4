/*
 * Converts decoded frames to tightly packed RGBA of the same size through one swscale context,
 * which is kept across calls and freed by the destructor. Each Convert checks the size, refreshes
 * the context for the frame's format, sizes the picture buffer and scales into it as a single
 * plane.
 */
#include "video/PictureConverter.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace Nimbic {

PictureConverter::~PictureConverter() { sws_freeContext(mScaler); }

bool PictureConverter::Convert(const AVFrame& frame, VideoPicture& picture, MediaError& error) {
  // The size is bounded before anything is allocated: at 8192 by 8192 the buffer is already
  // 8192*8192*4 = 256 MiB.
  if (frame.width <= 0 || frame.height <= 0 || frame.width > kLargestSide || frame.height > kLargestSide) {
    RecordMediaCall(error, AVERROR_INVALIDDATA, "frame.width, frame.height", __FILE__, __LINE__);
    return false;
  }
  // Reused while the size and format stay; a stream that changes either gets a new scaler.
  mScaler = sws_getCachedContext(mScaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                 frame.width, frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!mScaler) {
    RecordMediaCall(error, AVERROR(EINVAL),
                    "sws_getCachedContext(scaler, width, height, format, width, height, AV_PIX_FMT_RGBA, ...)",
                    __FILE__, __LINE__);
    return false;
  }
  picture.width = frame.width;
  picture.height = frame.height;
  // The product is taken in size_t so that width*height*4 cannot overflow int.
  picture.rgba.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4);
  uint8_t* const planes[4] = {picture.rgba.data(), nullptr, nullptr, nullptr};
  // One packed plane, so each row is exactly width*4 bytes, for example 7680 for a frame 1920
  // wide.
  const int strides[4] = {frame.width * 4, 0, 0, 0};
  return NIMBIC_MEDIA_CALL(error, sws_scale(mScaler, frame.data, frame.linesize, 0, frame.height, planes, strides)) >= 0;
}

}  // namespace Nimbic
