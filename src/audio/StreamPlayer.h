#pragma once
// Plays a PcmSource on its own OpenAL source through a short queue of buffers, refilled by a
// streaming thread, so decoding never costs the main thread and a slow frame does not starve the
// sound. The main thread only starts, pauses and sets the gain.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <AL/al.h>

#include "audio/PcmSource.h"

namespace Nimbic {

class StreamPlayer {
 public:
  static constexpr int kBufferCount = 4;
  static constexpr std::size_t kBufferFrames = 8192;

  // channels is 1 or 2. A stream plays at the listener: stereo goes straight to the outputs.
  StreamPlayer(std::unique_ptr<PcmSource> source, int channels, int sampleRate);
  ~StreamPlayer();
  StreamPlayer(const StreamPlayer&) = delete;
  StreamPlayer& operator=(const StreamPlayer&) = delete;

  bool IsValid() const { return mValid; }
  // Playing begins as soon as the streaming thread has queued the first samples.
  void Start();
  void SetPaused(bool paused);
  void SetGain(float gain);
  // Started and not yet at the end of its source; paused counts as playing.
  bool IsPlaying() const;
  // Frames queued on the source and not yet played.
  std::size_t QueuedFrames() const;

 private:
  struct Block {
    ALuint buffer = 0;
    std::size_t frames = 0;
    std::vector<std::int16_t> samples;
  };

  void Run();
  // One round of the streaming thread: take back played buffers, decode into them (without the
  // lock) and queue them, and keep the source playing.
  void Service(std::unique_lock<std::mutex>& lock);

  std::unique_ptr<PcmSource> mPcm;
  const int mChannels;
  const int mSampleRate;
  bool mValid = false;
  ALuint mSource = 0;
  Block mBlocks[kBufferCount];
  std::vector<Block*> mFree;  // streaming thread only

  mutable std::mutex mMutex;  // guards everything below and every OpenAL call on mSource
  std::condition_variable mWake;
  bool mStarted = false;
  bool mPaused = false;
  bool mEnded = false;
  bool mStopping = false;
  std::size_t mQueuedFrames = 0;
  std::thread mThread;
};

}  // namespace Nimbic
