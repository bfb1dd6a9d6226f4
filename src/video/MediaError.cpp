/*
 * Gives a recorded FFmpeg error code its out-of-memory test and FFmpeg's own text for it.
 */
#include "video/MediaError.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>

namespace Nimbic {

bool MediaError::IsOutOfMemory() const { return code == AVERROR(ENOMEM); }

std::string MediaError::Reason() const {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace Nimbic
