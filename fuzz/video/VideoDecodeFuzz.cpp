// Video file bytes as the engine plays them: opened, pictures and sound decoded in step, then
// rewound and decoded again, as Play after the end does. The work per input is bounded.
#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavutil/log.h>
}

#include "video/MediaDecoder.h"
#include "video/MediaInput.h"

// FFmpeg's own warnings about damaged input would flood the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  av_log_set_level(AV_LOG_QUIET);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Nimbic::MediaError error;
  Nimbic::MediaDecoder decoder;
  if (!decoder.Open(Nimbic::MediaInput::OpenMemory(data, size, error), error)) return 0;
  Nimbic::VideoPicture picture;
  for (int round = 0; round < 2; ++round) {
    for (int count = 0; count < 12 && decoder.NextPicture(picture, error); ++count) {
      decoder.DecodeSound(4096, error);
      decoder.GetPendingSound().clear();
    }
    if (!decoder.Rewind(error)) break;
  }
  return 0;
}
