#include "audio/AudioDevice.h"

#include <AL/alext.h>

#include "engine/Log.h"

namespace Nimbic {

namespace {

LPALCLOOPBACKOPENDEVICESOFT gLoopbackOpenDevice = nullptr;
LPALCRENDERSAMPLESSOFT gRenderSamples = nullptr;

bool LoadLoopbackFunctions() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  gLoopbackOpenDevice =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  gRenderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  return gLoopbackOpenDevice && gRenderSamples;
}

}  // namespace

AudioDevice::AudioDevice(ALCdevice* device, bool loopback) : mDevice(device), mLoopback(loopback) {}

AudioDevice::~AudioDevice() {
  if (alcGetCurrentContext() == mContext) alcMakeContextCurrent(nullptr);
  if (mContext) alcDestroyContext(mContext);
  if (mDevice) alcCloseDevice(mDevice);
}

std::unique_ptr<AudioDevice> AudioDevice::CreateContext(ALCdevice* device, const ALCint* attributes, bool loopback) {
  std::unique_ptr<AudioDevice> result(new AudioDevice(device, loopback));
  result->mContext = alcCreateContext(device, attributes);
  if (!result->mContext || !alcMakeContextCurrent(result->mContext)) {
    Log(LogOnce, "FMOD was not initialized.\n");
    return nullptr;
  }
  return result;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log(LogOnce, "FMOD could not start.\n");
    return nullptr;
  }
  return CreateContext(device, nullptr, false);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
  if (!LoadLoopbackFunctions()) {
    Log(LogOnce, "FMOD could not start.\n");
    return nullptr;
  }
  ALCdevice* device = gLoopbackOpenDevice(nullptr);
  if (!device) {
    Log(LogOnce, "FMOD could not start.\n");
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
  return CreateContext(device, attributes, true);
}

void AudioDevice::Render(float* out, int frames) {
  if (mLoopback && frames > 0) gRenderSamples(mDevice, out, frames);
}

}  // namespace Nimbic
