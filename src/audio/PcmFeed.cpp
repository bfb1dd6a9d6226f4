/*
 * Thread-safe FIFO of interleaved samples with a frame limit. A producer pushes and finishes,
 * while the stream reads. Every member takes the one mutex, and Ended holds only after Finish and
 * a full drain.
 */
#include "audio/PcmFeed.h"

#include <algorithm>

namespace Nimbic {

std::size_t PcmFeed::Push(const std::int16_t* samples, std::size_t frames) {
  std::lock_guard lock(mMutex);
  // After Finish, or with null samples, nothing is queued.
  if (mFinished || !samples) return 0;
  const std::size_t channels = static_cast<std::size_t>(mChannels);
  const std::size_t held = mSamples.size() / channels;
  // The free room is the limit minus the frames held, and never negative. With a limit of 100, 80
  // held and 50 offered, 20 are taken.
  const std::size_t taken = std::min(frames, mMostFrames > held ? mMostFrames - held : 0);
  mSamples.insert(mSamples.end(), samples, samples + taken * channels);
  return taken;
}

void PcmFeed::Finish() {
  std::lock_guard lock(mMutex);
  mFinished = true;
}

std::size_t PcmFeed::Read(std::int16_t* out, std::size_t frames) {
  std::lock_guard lock(mMutex);
  const std::size_t channels = static_cast<std::size_t>(mChannels);
  // Only whole frames are copied, at most as many as are held.
  const std::size_t taken = std::min(frames, mSamples.size() / channels);
  const auto end = mSamples.begin() + static_cast<std::ptrdiff_t>(taken * channels);
  std::copy(mSamples.begin(), end, out);
  mSamples.erase(mSamples.begin(), end);
  return taken;
}

std::size_t PcmFeed::HeldFrames() const {
  std::lock_guard lock(mMutex);
  return mSamples.size() / static_cast<std::size_t>(mChannels);
}

bool PcmFeed::Ended() const {
  std::lock_guard lock(mMutex);
  return mFinished && mSamples.empty();
}

}  // namespace Nimbic
