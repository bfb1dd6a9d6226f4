#include "audio/StreamPlayer.h"

#include <chrono>

#include <AL/alext.h>

namespace Nimbic {

namespace {
// Four buffers of 8192 frames hold about 0.7 s at 44.1 kHz: the thread has many rounds to
// catch up before the source runs dry.
constexpr auto kServicePeriod = std::chrono::milliseconds(10);
}  // namespace

StreamPlayer::StreamPlayer(std::unique_ptr<PcmSource> source, int channels, int sampleRate)
    : mPcm(std::move(source)), mChannels(channels), mSampleRate(sampleRate) {
  if (!mPcm || (channels != 1 && channels != 2) || sampleRate <= 0) return;
  alGetError();
  alGenSources(1, &mSource);
  if (alGetError() != AL_NO_ERROR) return;
  ALuint buffers[kBufferCount];
  alGenBuffers(kBufferCount, buffers);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &mSource);
    return;
  }
  for (int i = 0; i < kBufferCount; ++i) {
    mBlocks[i].buffer = buffers[i];
    mBlocks[i].samples.resize(kBufferFrames * static_cast<std::size_t>(channels));
    mFree.push_back(&mBlocks[i]);
  }
  // A stream is not placed in the world: it plays at the listener, stereo straight to the outputs.
  alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(mSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(mSource, AL_ROLLOFF_FACTOR, 0.0f);
  if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(mSource, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  mValid = true;
  mThread = std::thread(&StreamPlayer::Run, this);
}

StreamPlayer::~StreamPlayer() {
  if (!mValid) return;
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
  }
  mWake.notify_one();
  mThread.join();
  alSourceStop(mSource);
  alSourcei(mSource, AL_BUFFER, 0);
  alDeleteSources(1, &mSource);
  for (Block& block : mBlocks) alDeleteBuffers(1, &block.buffer);
}

void StreamPlayer::Start() {
  if (!mValid) return;
  {
    std::lock_guard lock(mMutex);
    mStarted = true;
  }
  mWake.notify_one();
}

void StreamPlayer::SetPaused(bool paused) {
  if (!mValid) return;
  std::lock_guard lock(mMutex);
  mPaused = paused;
  if (paused) {
    alSourcePause(mSource);
  } else if (mStarted && mQueuedFrames > 0) {
    alSourcePlay(mSource);
  }
}

void StreamPlayer::SetGain(float gain) {
  if (!mValid) return;
  std::lock_guard lock(mMutex);
  alSourcef(mSource, AL_GAIN, gain);
}

bool StreamPlayer::IsPlaying() const {
  std::lock_guard lock(mMutex);
  return mValid && mStarted && !mEnded;
}

std::size_t StreamPlayer::QueuedFrames() const {
  if (!mValid) return 0;
  std::lock_guard lock(mMutex);
  // A source that ran dry has stopped with every buffer played, whether or not the streaming
  // thread has taken them back yet.
  ALint state = AL_INITIAL;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) return 0;
  ALint offset = 0;
  alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
  const std::size_t played = offset > 0 ? static_cast<std::size_t>(offset) : 0;
  return mQueuedFrames > played ? mQueuedFrames - played : 0;
}

void StreamPlayer::Run() {
  std::unique_lock lock(mMutex);
  while (!mStopping) {
    if (mStarted && !mEnded) Service(lock);
    mWake.wait_for(lock, kServicePeriod);
  }
}

void StreamPlayer::Service(std::unique_lock<std::mutex>& lock) {
  ALint processed = 0;
  alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(mSource, 1, &buffer);
    for (Block& block : mBlocks) {
      if (block.buffer != buffer) continue;
      mQueuedFrames -= block.frames;
      block.frames = 0;
      mFree.push_back(&block);
    }
  }

  std::vector<Block*> filled;
  lock.unlock();
  while (!mFree.empty()) {
    Block* block = mFree.back();
    block->frames = mPcm->Read(block->samples.data(), kBufferFrames);
    if (block->frames == 0) break;
    mFree.pop_back();
    filled.push_back(block);
  }
  const bool sourceEnded = mPcm->Ended();
  lock.lock();

  const ALenum format = mChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  for (Block* block : filled) {
    alBufferData(block->buffer, format, block->samples.data(),
                 static_cast<ALsizei>(block->frames * static_cast<std::size_t>(mChannels) * sizeof(std::int16_t)),
                 mSampleRate);
    alSourceQueueBuffers(mSource, 1, &block->buffer);
    mQueuedFrames += block->frames;
  }
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  if (mQueuedFrames == 0) {
    // Nothing left to play: the end when the source has ended, an underrun otherwise.
    if (sourceEnded) mEnded = true;
    return;
  }
  // Starts the first time, and again after an underrun let the source stop.
  if (!mPaused && state != AL_PLAYING) alSourcePlay(mSource);
}

}  // namespace Nimbic
