#pragma once
// The "Audio" component of a game object: sounds it starts follow the object's physics position
// and velocity every frame, until they end.
#include <optional>
#include <vector>

#include "audio/ChannelHandle.h"
#include "engine/Component.h"

namespace Nimbic {

class Audio;

class Sound3D final : public Component {
 public:
  // Registers with the manager named "Audio"; without one the component stays silent.
  explicit Sound3D(Object* parent);
  ~Sound3D() override;
  Sound3D(const Sound3D&) = delete;
  Sound3D& operator=(const Sound3D&) = delete;

  // Script methods. A play answers its channel index, 0 on failure; only a play that started is
  // remembered.
  int PlaySound3D(const char* name);
  int PlaySound3DLoop(const char* name);
  int PlaySoundVolume(const char* name, float volume);
  int PlaySoundVolumeLoop(const char* name, float volume);
  void Stop3D(int channel);
  void StopAll3D();
  void StopLoop3D(int channel);
  void StopLoopAll3D();
  void Pause3D(int channel);
  void PauseAll3D();
  void Unpause3D(int channel);
  void UnpauseAll3D();
  void SetVolume3D(int channel, float volume);
  void SetVolumeAll3D(float volume);
  float GetVolume3D(int channel);

  // Called by the manager each frame: moves the sounds still playing to the object and forgets
  // the ended ones, and those whose channel another sound took over.
  void Update();
  // The manager is going away: nothing is played or forgotten through it any more.
  void DetachFromAudio();

  std::size_t ChannelCount() const { return mChannels.size(); }

 private:
  int Remember(const std::optional<ChannelHandle>& handle);
  // Calls operation(index) for every remembered channel that is still this component's.
  template <class Operation>
  void ForEachOwnChannel(Operation operation);

  Audio* mAudio = nullptr;
  std::vector<ChannelHandle> mChannels;
};

}  // namespace Nimbic
