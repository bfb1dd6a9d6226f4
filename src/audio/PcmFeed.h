#pragma once
// Samples pushed by another subsystem (a video's sound track) for a stream to play. Push may be
// called on any thread; the streaming thread reads.
#include <deque>
#include <mutex>

#include "audio/PcmSource.h"

namespace Nimbic {

class PcmFeed final : public PcmSource {
 public:
  PcmFeed(int channels, std::size_t mostFrames) : mChannels(channels), mMostFrames(mostFrames) {}

  // Appends up to frames interleaved frames; returns how many fitted under the limit.
  std::size_t Push(const std::int16_t* samples, std::size_t frames);
  // No more frames will come: the stream ends once the queued ones have played.
  void Finish();

  // Frames pushed and not yet taken by the stream.
  std::size_t HeldFrames() const;

  std::size_t Read(std::int16_t* out, std::size_t frames) override;
  bool Ended() const override;

 private:
  const int mChannels;
  const std::size_t mMostFrames;
  mutable std::mutex mMutex;
  std::deque<std::int16_t> mSamples;
  bool mFinished = false;
};

}  // namespace Nimbic
