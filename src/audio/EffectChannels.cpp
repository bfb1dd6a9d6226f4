/*
 * Runs the fixed pool of OpenAL sources that sound effects play on. Start picks a free channel, or
 * takes the one started longest ago, and stamps it with a rising serial. Every index-based call
 * goes through Busy, which retires a source that has stopped by itself, so channel state stays in
 * line with OpenAL without any polling. Apply is the single place that turns a channel's own
 * volume and pause, together with the group's, into source gain and play state. All calls need the
 * OpenAL context that was current at construction.
 */
#include "audio/EffectChannels.h"

#include "audio/OpenALSpace.h"

namespace Nimbic {

namespace {

// The distances sound effects attenuate over: full volume within 1 unit, then inverse distance.
constexpr float kMinDistance = 1.0f;
constexpr float kMaxDistance = 10000.0f;

// The default of AL_STOPPED means a source the query leaves unfilled counts as finished.
ALint StateOf(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

EffectChannels::EffectChannels() {
  // This clears any earlier error, so the check below sees only alGenSources's.
  alGetError();
  for (Channel& channel : mChannels) {
    alGenSources(1, &channel.source);
    if (alGetError() != AL_NO_ERROR) {
      channel.source = 0;
      // mValid stays false and every later call refuses. The sources already made stay in their
      // channels and are deleted by the destructor.
      return;
    }
    alSourcef(channel.source, AL_REFERENCE_DISTANCE, kMinDistance);
    alSourcef(channel.source, AL_MAX_DISTANCE, kMaxDistance);
  }
  mValid = true;
}

EffectChannels::~EffectChannels() {
  for (Channel& channel : mChannels) {
    if (!channel.source) continue;
    alSourceStop(channel.source);
    // The buffer is detached before deletion, so the buffer is no longer attached to any source
    // when it is later deleted.
    alSourcei(channel.source, AL_BUFFER, 0);
    alDeleteSources(1, &channel.source);
  }
}

std::optional<ChannelHandle> EffectChannels::Start(ALuint buffer, float volume, bool looping,
                                                   const Vector3& position) {
  if (!mValid) return std::nullopt;
  Channel* chosen = nullptr;
  // Each busy channel that has stopped is retired on the way, and the first free one wins at once.
  // Otherwise the lowest serial is kept. For example, busy serials 5, 9 and 3 give the channel
  // with 3.
  for (Channel& channel : mChannels) {
    if (channel.busy && StateOf(channel.source) == AL_STOPPED) Retire(channel);
    if (!channel.busy) {
      chosen = &channel;
      break;
    }
    if (!chosen || channel.serial < chosen->serial) chosen = &channel;
  }
  // Rewound rather than stopped: a stopped source would not be played again by Apply.
  alSourceRewind(chosen->source);
  alGetError();
  alSourcei(chosen->source, AL_BUFFER, static_cast<ALint>(buffer));
  // A failed attach leaves the rewound channel free. If it was taken from an older sound, that
  // sound is gone as well.
  if (alGetError() != AL_NO_ERROR) {
    Retire(*chosen);
    return std::nullopt;
  }
  ALfloat values[3];
  ToOpenALSpace(position, values);
  alSourcefv(chosen->source, AL_POSITION, values);
  alSource3f(chosen->source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alSourcei(chosen->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  chosen->buffer = buffer;
  // mNextSerial starts at 1, so a default ChannelHandle with serial 0 never counts as current.
  chosen->serial = mNextSerial++;
  chosen->busy = true;
  chosen->paused = false;
  chosen->volume = volume;
  // After the rewind the source is AL_INITIAL, so Apply starts it, unless the channel group is
  // paused.
  Apply(*chosen);
  return ChannelHandle{static_cast<int>(chosen - mChannels.data()), chosen->serial};
}

bool EffectChannels::IsCurrent(const ChannelHandle& handle) {
  ChannelResult result;
  const Channel* channel = Busy(handle.index, result);
  // The serial check tells this play apart from a newer sound on the same index.
  return channel && channel->serial == handle.serial;
}

ChannelResult EffectChannels::Stop(int index) {
  ChannelResult result;
  if (Channel* channel = Busy(index, result)) Retire(*channel);
  return result;
}

ChannelResult EffectChannels::SetLooping(int index, bool looping) {
  ChannelResult result;
  // Turning looping off lets the source end after its current pass, and Busy then retires it.
  if (Channel* channel = Busy(index, result)) alSourcei(channel->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  return result;
}

ChannelResult EffectChannels::SetPaused(int index, bool paused) {
  ChannelResult result;
  if (Channel* channel = Busy(index, result)) {
    channel->paused = paused;
    Apply(*channel);
  }
  return result;
}

ChannelResult EffectChannels::SetVolume(int index, float volume) {
  ChannelResult result;
  if (Channel* channel = Busy(index, result)) {
    channel->volume = volume;
    Apply(*channel);
  }
  return result;
}

ChannelResult EffectChannels::GetVolume(int index, float& volume) {
  ChannelResult result;
  const Channel* channel = Busy(index, result);
  // A free or invalid channel reports volume 0.
  volume = channel ? channel->volume : 0.0f;
  return result;
}

ChannelResult EffectChannels::Set3DAttributes(int index, const Vector3& position, const Vector3& velocity) {
  ChannelResult result;
  if (Channel* channel = Busy(index, result)) {
    ALfloat values[3];
    ToOpenALSpace(position, values);
    alSourcefv(channel->source, AL_POSITION, values);
    ToOpenALSpace(velocity, values);
    alSourcefv(channel->source, AL_VELOCITY, values);
  }
  return result;
}

ChannelResult EffectChannels::CheckPlaying(int index) {
  ChannelResult result;
  Busy(index, result);
  return result;
}

void EffectChannels::StopUsing(ALuint buffer) {
  for (Channel& channel : mChannels) {
    if (channel.buffer == buffer) Retire(channel);
  }
}

void EffectChannels::StopAll() {
  for (Channel& channel : mChannels) {
    if (channel.busy) Retire(channel);
  }
}

void EffectChannels::SetAllPaused(bool paused) {
  // The flag is kept because Apply reads it. A sound started while the group is paused stays
  // AL_INITIAL until the group is unpaused.
  mGroupPaused = paused;
  for (Channel& channel : mChannels) {
    if (channel.busy) Apply(channel);
  }
}

void EffectChannels::SetGroupVolume(float volume) {
  mGroupVolume = volume;
  for (Channel& channel : mChannels) {
    if (channel.busy) Apply(channel);
  }
}

EffectChannels::Channel* EffectChannels::Busy(int index, ChannelResult& result) {
  // Invalid pool and out-of-range indices both report NotAChannel. Only an in-range free channel
  // reports InvalidHandle.
  if (!mValid || index < 0 || index >= kCount) {
    result = ChannelResult::NotAChannel;
    return nullptr;
  }
  Channel& channel = mChannels[static_cast<std::size_t>(index)];
  // Retirement is lazy: a sound that ended on its own is noticed only when its channel is next
  // touched.
  if (channel.busy && StateOf(channel.source) == AL_STOPPED) Retire(channel);
  result = channel.busy ? ChannelResult::Done : ChannelResult::InvalidHandle;
  return channel.busy ? &channel : nullptr;
}

void EffectChannels::Retire(Channel& channel) {
  alSourceRewind(channel.source);
  alSourcei(channel.source, AL_BUFFER, 0);
  channel.buffer = 0;
  channel.busy = false;
  channel.paused = false;
}

void EffectChannels::Apply(Channel& channel) {
  // The gain is the product of the channel and group volumes. For example, 0.5 × 0.8 gives 0.4.
  alSourcef(channel.source, AL_GAIN, channel.volume * mGroupVolume);
  const ALint state = StateOf(channel.source);
  if (channel.paused || mGroupPaused) {
    if (state == AL_PLAYING) alSourcePause(channel.source);
  } else if (state == AL_PAUSED || state == AL_INITIAL) {
    // Never a stopped source: that would start a finished sound over.
    alSourcePlay(channel.source);
  }
}

}  // namespace Nimbic
