#pragma once
// Turns decoded sound of any sample format and layout into interleaved 16-bit samples, mono
// or stereo (more channels are mixed down to two), at the stream's own rate.
#include <cstdint>
#include <vector>

#include "video/MediaError.h"

struct AVFrame;
struct SwrContext;

namespace Nimbic {

class SoundConverter {
 public:
  SoundConverter() = default;
  ~SoundConverter();
  SoundConverter(const SoundConverter&) = delete;
  SoundConverter& operator=(const SoundConverter&) = delete;

  // Sets the output from the stream's parameters; false when they are not sound we can play.
  bool Configure(int channels, int sampleRate);
  int GetChannels() const { return mChannels; }
  int GetSampleRate() const { return mSampleRate; }
  // Appends the frame's samples to out.
  bool Convert(const AVFrame& frame, std::vector<int16_t>& out, MediaError& error);

 private:
  bool Prepare(const AVFrame& frame, MediaError& error);

  SwrContext* mResampler = nullptr;
  int mChannels = 0;
  int mSampleRate = 0;
  // What the resampler was made for; a stream that changes them mid-way gets a new one.
  int mInputFormat = -1;
  int mInputRate = 0;
  uint64_t mInputLayoutKey = 0;
};

}  // namespace Nimbic
