/*
 * The per-object "Audio" component. It starts effects through the manager and remembers each
 * started play's handle. On each Update it moves those plays to the owner's physics position and
 * velocity. The serial in each handle keeps all-channel operations and Update away from a channel
 * another sound has since taken. The manager calls DetachFromAudio before it goes away, after
 * which every method does nothing.
 */
#include "audio/Sound3D.h"

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace Nimbic {

Sound3D::Sound3D(Object* parent) : Component(parent) {
  // A missing engine, or an "Audio" manager of another type, leaves mAudio null.
  if (gEngine) mAudio = dynamic_cast<Audio*>(&gEngine->GetManager("Audio"));
  if (mAudio) {
    mAudio->Register(this);
  } else {
    Log(LogOnce, "Sound3D created without an \"Audio\" manager: it stays silent.\n");
  }
}

Sound3D::~Sound3D() {
  if (mAudio) mAudio->Unregister(this);
}

// The handles are dropped along with the manager, so nothing is later checked against it.
void Sound3D::DetachFromAudio() {
  mAudio = nullptr;
  mChannels.clear();
}

// A failed start answers 0 and adds nothing to mChannels.
int Sound3D::Remember(const std::optional<ChannelHandle>& handle) {
  if (!handle) return 0;
  mChannels.push_back(*handle);
  return handle->index;
}

int Sound3D::PlaySound3D(const char* name) {
  // No volume is passed, so the manager's default applies.
  return mAudio ? Remember(mAudio->StartSound(name, std::nullopt, false)) : 0;
}

int Sound3D::PlaySound3DLoop(const char* name) {
  return mAudio ? Remember(mAudio->StartSound(name, std::nullopt, true)) : 0;
}

int Sound3D::PlaySoundVolume(const char* name, float volume) {
  return mAudio ? Remember(mAudio->StartSound(name, volume, false)) : 0;
}

int Sound3D::PlaySoundVolumeLoop(const char* name, float volume) {
  return mAudio ? Remember(mAudio->StartSound(name, volume, true)) : 0;
}

// Only plays still current by serial are visited. A channel reused by another sound is skipped.
template <class Operation>
void Sound3D::ForEachOwnChannel(Operation operation) {
  if (!mAudio) return;
  for (const ChannelHandle& handle : mChannels) {
    if (mAudio->IsCurrent(handle)) operation(handle.index);
  }
}

// The single-channel methods act on the index directly, whichever sound holds it now.
void Sound3D::Stop3D(int channel) {
  if (mAudio) mAudio->Stop(channel);
}

void Sound3D::StopAll3D() {
  ForEachOwnChannel([this](int index) { mAudio->Stop(index); });
}

void Sound3D::StopLoop3D(int channel) {
  if (mAudio) mAudio->StopLoop(channel);
}

void Sound3D::StopLoopAll3D() {
  ForEachOwnChannel([this](int index) { mAudio->StopLoop(index); });
}

void Sound3D::Pause3D(int channel) {
  if (mAudio) mAudio->Pause(channel);
}

void Sound3D::PauseAll3D() {
  ForEachOwnChannel([this](int index) { mAudio->Pause(index); });
}

void Sound3D::Unpause3D(int channel) {
  if (mAudio) mAudio->Unpause(channel);
}

void Sound3D::UnpauseAll3D() {
  ForEachOwnChannel([this](int index) { mAudio->Unpause(index); });
}

void Sound3D::SetVolume3D(int channel, float volume) {
  if (mAudio) mAudio->Volume(channel, volume);
}

void Sound3D::SetVolumeAll3D(float volume) {
  ForEachOwnChannel([this, volume](int index) { mAudio->Volume(index, volume); });
}

float Sound3D::GetVolume3D(int channel) { return mAudio ? mAudio->GetVolume(channel) : 0.0f; }

void Sound3D::Update() {
  if (!mAudio) return;
  std::optional<Vector3> position;
  Vector3 velocity;
  // Handles that are no longer current are erased here. The owner's position and velocity are read
  // at most once per call, and only when some handle survives.
  std::erase_if(mChannels, [&](const ChannelHandle& handle) {
    if (!mAudio->IsCurrent(handle)) return true;
    if (!position) {
      // An object without a physics component (or an orphan) answers the origin and no speed.
      Component& body = GetOwner() ? *GetOwner()->Get("Physics") : EmptyComponent::Instance();
      position = CallNamed<Vector3()>(body, "GetPosition");
      velocity = CallNamed<Vector3()>(body, "GetVelocity");
    }
    // Both values are in engine space; EffectChannels flips z for OpenAL.
    mAudio->Set3DAttributes(handle.index, *position, velocity);
    return false;
  });
}

}  // namespace Nimbic
