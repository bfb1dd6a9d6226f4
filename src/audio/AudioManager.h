#pragma once
// The "Audio" manager: streamed music, sound effects on 32 indexed channels and 3D sounds, on
// OpenAL. Sounds arrive as "Music" and "Sound" assets; scripts play them by asset name and steer
// them by the channel index they get back. Each frame the listener follows the camera and every
// Sound3D follows its object. Without a sound device every call answers its default.
//
// Another subsystem (a video's sound track) plays PCM through the named functions
//   int  OpenPcmStream(int channels, int sampleRate)          stream id, 0 on failure
//   int  QueuePcm(int stream, const short* samples, int frames)  frames taken
//   int  GetQueuedPcmFrames(int stream)                       frames given and not yet heard
//   void SetPcmStreamPaused(int stream, bool paused)
//   void ClosePcmStream(int stream)
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <AL/al.h>

#include "audio/AudioDevice.h"
#include "audio/ChannelHandle.h"
#include "audio/EffectChannels.h"
#include "audio/SoundBytes.h"
#include "audio/StreamPlayer.h"
#include "engine/Manager.h"
#include "math/MathTypes.h"

namespace Nimbic {

class PcmFeed;
class Sound3D;
struct LoadedFile;

class Audio final : public Manager {
 public:
  // The volume every loaded sound starts at.
  static constexpr float kDefaultVolume = 0.5f;

  // Plays through OpenAL's default device.
  Audio();
  // Plays through device; null means no sound device.
  explicit Audio(std::unique_ptr<AudioDevice> device);
  ~Audio() override;

  void RegisterFunctions() override;
  void BindScript() override;
  void Initialize() override;
  void Update() override;

  bool HasDevice() const { return mDevice != nullptr; }
  AudioDevice* GetDevice() const { return mDevice.get(); }

  // Script methods of "AudioManager". A play answers its channel index, 0 on failure.
  int PlaySound(const char* name);
  int PlaySoundLoop(const char* name);
  int PlaySoundVolume(const char* name, float volume);
  int PlaySoundVolumeLoop(const char* name, float volume);
  void StreamMusic(const char* name);
  void PlaySoundPosition(const char* name, float x, float y, float z);
  void PlaySoundPositionLoop(const char* name, float x, float y, float z);
  void Stop(int channel);
  void StopLoop(int channel);
  void StopAll();
  void Pause(int channel);
  void Unpause(int channel);
  void PauseAll();
  void UnpauseAll();
  void Volume(int channel, float volume);
  void MasterVolume(float volume);
  float GetMasterVolume();

  // Per-channel operations of the 3D sound components.
  bool IsPlaying(int channel);
  void Set3DAttributes(int channel, const Vector3& position, const Vector3& velocity);
  float GetVolume(int channel);
  // A play by name that tells failure apart from channel 0; the sound's default volume when none
  // is given.
  std::optional<ChannelHandle> StartSound(const char* name, std::optional<float> volume, bool loop,
                                          const Vector3& position = Vector3());
  // True while the play handle names is still on its channel.
  bool IsCurrent(const ChannelHandle& handle);
  void Register(Sound3D* component);
  void Unregister(Sound3D* component);

  // What the asset handlers do with a loaded file.
  void CreateMusicStream(const char* name, const LoadedFile& file);
  void CreateSound(const char* name, const LoadedFile& file);
  std::size_t LoadedSoundCount() const { return mSounds.size(); }
  std::size_t LoadedMusicCount() const { return mMusic.size(); }
  // The music stream playing, if any.
  const StreamPlayer* GetMusicStream() const { return mMusicStream.get(); }

  // PCM streams for other subsystems (see above).
  int OpenPcmStream(int channels, int sampleRate);
  int QueuePcm(int stream, const short* samples, int frames);
  int GetQueuedPcmFrames(int stream);
  void SetPcmStreamPaused(int stream, bool paused);
  void ClosePcmStream(int stream);

 private:
  struct Music {
    SoundBytes bytes;
    int channels = 0;
    int sampleRate = 0;
  };
  struct PcmStream {
    PcmFeed* feed;  // owned by player
    std::unique_ptr<StreamPlayer> player;
  };

  int IndexOf(const std::optional<ChannelHandle>& handle) const { return handle ? handle->index : 0; }
  // Reports a failed channel operation; a finished channel is reported only with finishedMessage.
  bool Check(ChannelResult result, const char* finishedMessage);
  void PlaceListener();
  PcmStream* FindPcmStream(int stream);

  std::unique_ptr<AudioDevice> mDevice;
  std::unique_ptr<EffectChannels> mChannels;
  std::map<std::string, ALuint, std::less<>> mSounds;
  std::map<std::string, Music, std::less<>> mMusic;
  std::unique_ptr<StreamPlayer> mMusicStream;
  bool mMusicPaused = false;
  float mMusicGroupVolume = 1.0f;
  std::map<int, PcmStream> mPcmStreams;
  int mNextPcmStream = 1;
  std::vector<Sound3D*> mComponents;
  Vector3 mLastListenerPosition;
};

}  // namespace Nimbic
