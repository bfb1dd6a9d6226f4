/*
 * Opens an OpenAL Soft device and wraps it, with a current context, in an AudioDevice that closes
 * both when destroyed. The device is either the system default or a loopback one. OpenDefault and
 * OpenLoopback each get a device and pass it to CreateContext. CreateContext owns the device from
 * the start, so a failed context still closes it. The loopback entry points are looked up at run
 * time into file-level pointers that Render then calls, and each failure is logged once and
 * answered with null.
 */
#include "audio/AudioDevice.h"

#include <AL/alext.h>

#include <string>

#include "audio/AudioLibraryOutput.h"
#include "engine/Log.h"

namespace Nimbic {

namespace {

// Filled by LoadLoopbackFunctions; Render calls the second one only for loopback devices, which
// exist only after both were found.
LPALCLOOPBACKOPENDEVICESOFT gLoopbackOpenDevice = nullptr;
LPALCRENDERSAMPLESSOFT gRenderSamples = nullptr;

bool LoadLoopbackFunctions() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  gLoopbackOpenDevice =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  gRenderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  return gLoopbackOpenDevice && gRenderSamples;
}

// OpenAL Soft's own words when it gave any, else the error code's text.
std::string OpenReason(const AudioLibraryWords& words, ALCenum error) {
  std::string reason = words.openAlError;
  // Example: openAlError "bad card" with alsaError "no such device" gives "bad card; ALSA: no such
  // device"; with only ALSA text the reason reads "ALSA: no such device".
  if (!words.alsaError.empty()) reason += (reason.empty() ? "ALSA: " : "; ALSA: ") + words.alsaError;
  if (reason.empty()) {
    const ALCchar* text = error != ALC_NO_ERROR ? alcGetString(nullptr, error) : nullptr;
    reason = std::string("no device answered") + (text ? std::string(" (") + text + ")" : "");
  }
  return reason;
}

}  // namespace

AudioDevice::AudioDevice(ALCdevice* device, bool loopback) : mDevice(device), mLoopback(loopback) {}

AudioDevice::~AudioDevice() {
  // The context is made not current before it is destroyed, and the device is closed last because
  // the context belongs to it.
  if (alcGetCurrentContext() == mContext) alcMakeContextCurrent(nullptr);
  if (mContext) alcDestroyContext(mContext);
  if (mDevice) alcCloseDevice(mDevice);
}

std::unique_ptr<AudioDevice> AudioDevice::CreateContext(ALCdevice* device, const ALCint* attributes, bool loopback) {
  // The device is owned before the context is made, so an early return of null destroys the result
  // and closes the device.
  std::unique_ptr<AudioDevice> result(new AudioDevice(device, loopback));
  result->mContext = alcCreateContext(device, attributes);
  if (!result->mContext || !alcMakeContextCurrent(result->mContext)) {
    const ALCchar* reason = alcGetString(device, alcGetError(device));
    Log(LogOnce,
        "Audio is off: OpenAL Soft could not start mixing on the sound device (%s). [FMOD was not initialized.]\n",
        reason ? reason : "no reason given");
    return nullptr;
  }
  return result;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
  // Capture comes before the first OpenAL call, since OpenAL Soft reads its log settings then; the
  // error is read at once, and the captured text is forwarded so the failure log can give a
  // reason.
  CaptureAudioLibraryOutput();
  ALCdevice* device = alcOpenDevice(nullptr);
  const ALCenum error = alcGetError(nullptr);
  const AudioLibraryWords words = ForwardAudioLibraryOutput();
  if (!device) {
    Log(LogOnce, "Audio is off: OpenAL Soft could not open a sound device: %s. [FMOD could not start.]\n",
        OpenReason(words, error).c_str());
    return nullptr;
  }
  return CreateContext(device, nullptr, false);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
  if (!LoadLoopbackFunctions()) {
    Log(LogOnce, "Audio is off: OpenAL Soft offers no loopback device (ALC_SOFT_loopback). [FMOD could not start.]\n");
    return nullptr;
  }
  ALCdevice* device = gLoopbackOpenDevice(nullptr);
  if (!device) {
    Log(LogOnce, "Audio is off: OpenAL Soft could not open a loopback device. [FMOD could not start.]\n");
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
