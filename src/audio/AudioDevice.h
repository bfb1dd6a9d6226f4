#pragma once
// The OpenAL device and context the audio manager plays through. The engine opens the default
// device, so OpenAL Soft's usual settings (drivers, devices) apply; tests open a loopback device
// that mixes only when asked and so renders the same samples on every run.
#include <memory>

#include <AL/alc.h>

namespace Nimbic {

class AudioDevice {
 public:
  // The default output device; null when there is none (logged once).
  static std::unique_ptr<AudioDevice> OpenDefault();
  // A loopback device mixing stereo 32-bit float samples at sampleRate; null when unavailable.
  static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate);

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Mixes frames stereo frames into out (2 floats each); loopback devices only.
  void Render(float* out, int frames);

 private:
  AudioDevice(ALCdevice* device, bool loopback);
  static std::unique_ptr<AudioDevice> CreateContext(ALCdevice* device, const ALCint* attributes, bool loopback);

  ALCdevice* mDevice;
  ALCcontext* mContext = nullptr;
  bool mLoopback;
};

}  // namespace Nimbic
