/*
 * Wraps one PCM stream id from the audio manager, reached by named calls; id 0 means closed. It
 * counts frames handed over since Open, and heard time is that count less what the stream still
 * holds.
 */
#include "graphics/video/VideoSoundTrack.h"

#include <algorithm>
#include <climits>

#include "engine/Engine.h"

namespace Nimbic {
namespace {

Manager* AudioManager() { return gEngine ? &gEngine->GetManager("Audio") : nullptr; }

}  // namespace

bool VideoSoundTrack::Open(int channels, int sampleRate) {
  Close();
  // With no audio manager the stream stays 0 and the track reports itself closed.
  if (Manager* audio = AudioManager()) mStream = CallNamed<int(int, int)>(*audio, "OpenPcmStream", channels, sampleRate);
  mSampleRate = sampleRate;
  mQueuedFrames = 0;
  return IsOpen();
}

std::size_t VideoSoundTrack::Queue(const int16_t* samples, std::size_t frames) {
  Manager* audio = AudioManager();
  if (!IsOpen() || !audio || frames == 0) return 0;
  const int offered = static_cast<int>(std::min<std::size_t>(frames, INT_MAX));
  const int taken = CallNamed<int(int, const short*, int)>(*audio, "QueuePcm", mStream, samples, offered);
  // A negative result counts as no frames taken.
  mQueuedFrames += static_cast<std::size_t>(std::max(taken, 0));
  return static_cast<std::size_t>(std::max(taken, 0));
}

std::size_t VideoSoundTrack::GetWaitingFrames() const {
  Manager* audio = AudioManager();
  if (!IsOpen() || !audio) return 0;
  return static_cast<std::size_t>(std::max(CallNamed<int(int)>(*audio, "GetQueuedPcmFrames", mStream), 0));
}

double VideoSoundTrack::GetHeardSeconds() const {
  if (!IsOpen() || mSampleRate <= 0) return 0.0;
  // Capping waiting at the queued count keeps the unsigned subtraction from going below zero;
  // 48000 queued and 12000 waiting at 48000 Hz gives 0.75 seconds.
  const std::size_t waiting = std::min(GetWaitingFrames(), mQueuedFrames);
  return static_cast<double>(mQueuedFrames - waiting) / mSampleRate;
}

void VideoSoundTrack::Close() {
  if (!IsOpen()) return;
  if (Manager* audio = AudioManager()) CallNamed<void(int)>(*audio, "ClosePcmStream", mStream);
  mStream = 0;
}

}  // namespace Nimbic
