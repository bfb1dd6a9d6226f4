#pragma once
// Music decoded as it plays, looping from the start at the end of the file. The file is opened
// on the first read, so parsing a large file happens on the streaming thread.
#include <memory>

#include "audio/PcmSource.h"
#include "audio/SoundFileReader.h"

namespace Nimbic {

class MusicDecoder final : public PcmSource {
 public:
  explicit MusicDecoder(SoundBytes bytes) : mBytes(std::move(bytes)) {}

  std::size_t Read(std::int16_t* out, std::size_t frames) override;
  bool Ended() const override { return mEnded; }

 private:
  SoundBytes mBytes;
  std::unique_ptr<SoundFileReader> mReader;
  bool mEnded = false;
};

}  // namespace Nimbic
