#pragma once
// The 32 channels sound effects play on, each an OpenAL source addressed by its index, and the
// master group over them (pause and volume). A channel is busy from its start until its sound
// ends or is stopped; a paused channel is still busy.
#include <array>
#include <cstdint>
#include <optional>

#include <AL/al.h>

#include "audio/ChannelHandle.h"
#include "audio/ChannelResult.h"
#include "math/MathTypes.h"

namespace Nimbic {

class EffectChannels {
 public:
  static constexpr int kCount = 32;

  // Needs the current OpenAL context; IsValid tells whether every source could be made.
  EffectChannels();
  ~EffectChannels();
  EffectChannels(const EffectChannels&) = delete;
  EffectChannels& operator=(const EffectChannels&) = delete;

  bool IsValid() const { return mValid; }

  // Plays buffer from the start on a free channel at position (engine space). With every channel
  // busy, the one started longest ago gives way.
  std::optional<ChannelHandle> Start(ALuint buffer, float volume, bool looping, const Vector3& position);
  // True while the play that handle names is still on its channel.
  bool IsCurrent(const ChannelHandle& handle);

  ChannelResult Stop(int index);
  ChannelResult SetLooping(int index, bool looping);
  ChannelResult SetPaused(int index, bool paused);
  ChannelResult SetVolume(int index, float volume);
  ChannelResult GetVolume(int index, float& volume);
  ChannelResult Set3DAttributes(int index, const Vector3& position, const Vector3& velocity);
  // InvalidHandle when the channel's sound has finished.
  ChannelResult CheckPlaying(int index);

  // Stops every channel whose source plays buffer, before the buffer is deleted.
  void StopUsing(ALuint buffer);

  // The master group.
  void StopAll();
  void SetAllPaused(bool paused);
  void SetGroupVolume(float volume);
  float GetGroupVolume() const { return mGroupVolume; }

 private:
  struct Channel {
    ALuint source = 0;
    ALuint buffer = 0;
    std::uint32_t serial = 0;
    bool busy = false;
    bool paused = false;
    float volume = 1.0f;
  };

  // The busy channel at index, after retiring it if its sound has ended; null when index names no
  // channel (result NotAChannel) or the channel is free (result InvalidHandle).
  Channel* Busy(int index, ChannelResult& result);
  void Retire(Channel& channel);
  // Brings the source's gain and play state in line with the channel and the group.
  void Apply(Channel& channel);

  std::array<Channel, kCount> mChannels;
  std::uint32_t mNextSerial = 1;
  bool mValid = false;
  bool mGroupPaused = false;
  float mGroupVolume = 1.0f;
};

}  // namespace Nimbic
