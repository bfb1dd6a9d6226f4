/*
 * Implements the Audio manager, which turns loaded "Music" and "Sound" assets into byte blocks and
 * OpenAL buffers. It plays effects on EffectChannels, streams one music track and any number of
 * PCM streams through StreamPlayer, and binds all of it for scripts. Construction opens the device
 * and the channels, and Initialize registers the two asset handlers whose callbacks feed
 * CreateMusicStream and CreateSound. Each Update forwards the audio libraries' output, updates the
 * registered Sound3D components and then places the listener at the camera. Without a device,
 * names are still recorded so that unknown names can be reported, but nothing is played.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "assets/AssetHandler.h"
#include "audio/AudioLibraryOutput.h"
#include "audio/AudioScriptDocs.h"
#include "audio/DecodedSound.h"
#include "audio/MusicDecoder.h"
#include "audio/OpenALSpace.h"
#include "audio/PcmFeed.h"
#include "audio/Sound3D.h"
#include "audio/SoundFileReader.h"
#include "engine/Engine.h"
#include "engine/FilePath.h"
#include "engine/Object.h"
#include "scripting/Scripting.h"

namespace Nimbic {

namespace {

// What a PCM stream holds ahead of its OpenAL queue, in seconds.
constexpr int kPcmFeedSeconds = 2;

// Asset handler callback: user is the Audio passed at registration in Initialize; a call without a
// name or a file is ignored.
void MusicLoaded(const char*, const char* name, LoadedFile* file, void* user) {
  if (name && file) static_cast<Audio*>(user)->CreateMusicStream(name, *file);
}

void SoundLoaded(const char*, const char* name, LoadedFile* file, void* user) {
  if (name && file) static_cast<Audio*>(user)->CreateSound(name, *file);
}

// Volumes are fractions of full volume; anything else (including NaN) is brought into 0..1.
float ClampVolume(float volume) { return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }

const char* NameText(const char* name) { return name ? name : ""; }

// Exposes Sound3D to scripts as a Component subclass built from its parent Object; BindScript
// calls this.
void BindSound3D(Scripting& s) {
  using C = Sound3D;
  s.BindClass<C, Component>("Sound3D");
  s.BindConstructor<C, Object*>("Object* parent_object");
  s.BindMethod<C>("PlaySound3D", &C::PlaySound3D);
  s.BindMethod<C>("PlaySound3DLoop", &C::PlaySound3DLoop);
  s.BindMethod<C>("PlaySoundVolume", &C::PlaySoundVolume);
  s.BindMethod<C>("PlaySoundVolumeLoop", &C::PlaySoundVolumeLoop);
  s.BindMethod<C>("Stop3D", &C::Stop3D);
  s.BindMethod<C>("StopAll3D", &C::StopAll3D);
  s.BindMethod<C>("StopLoop3D", &C::StopLoop3D);
  s.BindMethod<C>("StopLoopAll3D", &C::StopLoopAll3D);
  s.BindMethod<C>("Pause3D", &C::Pause3D);
  s.BindMethod<C>("PauseAll3D", &C::PauseAll3D);
  s.BindMethod<C>("Unpause3D", &C::Unpause3D);
  s.BindMethod<C>("UnpauseAll3D", &C::UnpauseAll3D);
  s.BindMethod<C>("SetVolume3D", &C::SetVolume3D);
  s.BindMethod<C>("SetVolumeAll3D", &C::SetVolumeAll3D);
  s.BindMethod<C>("GetVolume3D", &C::GetVolume3D);
}

}  // namespace

Audio::Audio() : Audio(AudioDevice::OpenDefault()) {}

// A null device leaves mChannels null as well, which is what the playing and channel methods check
// first.
Audio::Audio(std::unique_ptr<AudioDevice> device) : mDevice(std::move(device)) {
  if (!mDevice) return;
  mChannels = std::make_unique<EffectChannels>();
  if (!mChannels->IsValid()) {
    Log(LogOnce,
        "Audio is off: OpenAL Soft could not give the sound effects their channels. [FMOD was not initialized.]\n");
    // When the channels fail, the device is dropped too, so HasDevice answers false and the
    // manager behaves as if there were no sound device.
    mChannels.reset();
    mDevice.reset();
    return;
  }
  // Sound effects are placed in 3D without doppler, fading with the inverse of their distance.
  alDopplerFactor(0.0f);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

// Order matters here. Components are detached first, then every source user (PCM streams, music,
// effect channels) goes before the buffers, since OpenAL will not delete a buffer still attached
// to a source. Buffer 0 marks a sound loaded without a device and is skipped.
Audio::~Audio() {
  for (Sound3D* component : mComponents) component->DetachFromAudio();
  mPcmStreams.clear();
  mMusicStream.reset();
  mChannels.reset();
  for (const auto& [name, buffer] : mSounds) {
    if (buffer) alDeleteBuffers(1, &buffer);
  }
}

void Audio::RegisterFunctions() {
  // The named PCM functions are registered only when the class table is in use; the script
  // bindings below need an owning engine.
  if (UseClassTable<Audio>()) {
    NIMBIC_REGISTER_FUNCTION(&Audio::OpenPcmStream);
    NIMBIC_REGISTER_FUNCTION(&Audio::QueuePcm);
    NIMBIC_REGISTER_FUNCTION(&Audio::GetQueuedPcmFrames);
    NIMBIC_REGISTER_PROCEDURE(&Audio::SetPcmStreamPaused);
    NIMBIC_REGISTER_PROCEDURE(&Audio::ClosePcmStream);
  }
  Engine* engine = GetOwner();
  if (!engine) return;
  Scripting& s = engine->GetScripting();
  RegisterAudioScriptDocs();
  s.BindClass<Audio>("AudioManager");
  s.BindMethod<Audio>("PlaySound", &Audio::PlaySound);
  s.BindMethod<Audio>("PlaySoundLoop", &Audio::PlaySoundLoop);
  s.BindMethod<Audio>("PlaySoundVolume", &Audio::PlaySoundVolume);
  s.BindMethod<Audio>("PlaySoundVolumeLoop", &Audio::PlaySoundVolumeLoop);
  s.BindMethod<Audio>("StreamMusic", &Audio::StreamMusic);
  s.BindMethod<Audio>("PlaySoundPosition", &Audio::PlaySoundPosition);
  s.BindMethod<Audio>("PlaySoundPositionLoop", &Audio::PlaySoundPositionLoop);
  s.BindMethod<Audio>("Stop", &Audio::Stop);
  s.BindMethod<Audio>("StopLoop", &Audio::StopLoop);
  s.BindMethod<Audio>("StopAll", &Audio::StopAll);
  s.BindMethod<Audio>("Pause", &Audio::Pause);
  s.BindMethod<Audio>("Unpause", &Audio::Unpause);
  s.BindMethod<Audio>("PauseAll", &Audio::PauseAll);
  s.BindMethod<Audio>("UnpauseAll", &Audio::UnpauseAll);
  s.BindMethod<Audio>("Volume", &Audio::Volume);
  s.BindMethod<Audio>("MasterVolume", &Audio::MasterVolume);
  s.BindMethod<Audio>("GetMasterVolume", &Audio::GetMasterVolume);
  s.AddGlobalReference<Audio>("Audio", this);
}

void Audio::BindScript() {
  if (Engine* engine = GetOwner()) BindSound3D(engine->GetScripting());
}

void Audio::Initialize() {
  if (Engine* engine = GetOwner()) {
    Manager& assets = engine->GetManager("AssetManager");
    // Only the loaded callback does work and the other three stages are ignored; this manager is
    // passed back to it as user data.
    CallNamed<RegisterHandlerCall>(assets, "RegisterHandler", "Music", "..\\assets\\music\\", &MusicLoaded,
                                   &IgnoreAssetLoadedInThread, &IgnoreAssetLoaded, &IgnoreAssetLoadStart,
                                   static_cast<void*>(this));
    CallNamed<RegisterHandlerCall>(assets, "RegisterHandler", "Sound", "..\\assets\\sounds\\", &SoundLoaded,
                                   &IgnoreAssetLoadedInThread, &IgnoreAssetLoaded, &IgnoreAssetLoadStart,
                                   static_cast<void*>(this));
  }
  // Starting at the origin makes the first frame's listener velocity the distance from the origin
  // over that frame's time.
  mLastListenerPosition = Vector3();
}

void Audio::Update() {
  // Called every frame so the libraries' diagnostics reach the debug log soon after they are
  // written; the returned words are not needed here.
  ForwardAudioLibraryOutput();
  for (Sound3D* component : mComponents) component->Update();
  PlaceListener();
}

void Audio::PlaceListener() {
  Engine* engine = GetOwner();
  if (!mDevice || !engine) return;
  Manager& graphics = engine->GetManager("Graphics");
  // Without a camera the listener stands at the origin, looking along z with y up.
  const Vector3 position = CallNamedOr<Vector3()>(graphics, "GetCameraPosition", Vector3());
  const Vector3 forward = CallNamedOr<Vector3()>(graphics, "GetCameraLook", Vector3(0.0f, 0.0f, 1.0f));
  const Vector3 up = CallNamedOr<Vector3()>(graphics, "GetCameraUp", Vector3(0.0f, 1.0f, 0.0f));
  // A frame of no length (a paused or first frame) gives no speed rather than a division by zero.
  const float frameTime = engine->GetFrameTime();
  // Example: moving from (0,0,0) to (1,0,2) over a 0.5 s frame gives a velocity of (2,0,4); a
  // zero, negative or non-finite frame time gives zero.
  const Vector3 velocity = frameTime > 0.0f && std::isfinite(frameTime)
                               ? (position - mLastListenerPosition) * (1.0f / frameTime)
                               : Vector3();
  mLastListenerPosition = position;

  ALfloat values[3];
  ToOpenALSpace(position, values);
  alListenerfv(AL_POSITION, values);
  ToOpenALSpace(velocity, values);
  alListenerfv(AL_VELOCITY, values);
  // Engine vectors pass through ToOpenALSpace before reaching OpenAL; the orientation is six
  // floats, forward then up.
  ALfloat orientation[6];
  ToOpenALSpace(forward, orientation);
  ToOpenALSpace(up, orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
}

std::optional<ChannelHandle> Audio::StartSound(const char* name, std::optional<float> volume, bool loop,
                                              const Vector3& position) {
  // A lookup only: an unknown name leaves the table as it was. Without a device the names of
  // sounds that loaded are known, so a misspelt name is still reported.
  const auto sound = mSounds.find(NameText(name));
  if (sound == mSounds.end()) {
    Log(LogOnce, "Could not play: %s (no sound of that name was loaded)\n", NameText(name));
    return std::nullopt;
  }
  // A known name without channels returns nothing and logs nothing, since there is no device to
  // play on.
  if (!mChannels) return std::nullopt;
  // No volume means kDefaultVolume (0.5), and every volume is clamped, so 1.5 plays at 1.0 while
  // -2 or NaN plays at 0.
  const auto handle =
      mChannels->Start(sound->second, ClampVolume(volume.value_or(kDefaultVolume)), loop, position);
  if (!handle) Log(LogOnce, "Could not play: %s\n", NameText(name));
  return handle;
}

// Scripts receive only the channel index; IndexOf turns a failed play into 0.
int Audio::PlaySound(const char* name) { return IndexOf(StartSound(name, std::nullopt, false)); }
int Audio::PlaySoundLoop(const char* name) { return IndexOf(StartSound(name, std::nullopt, true)); }
int Audio::PlaySoundVolume(const char* name, float volume) { return IndexOf(StartSound(name, volume, false)); }
int Audio::PlaySoundVolumeLoop(const char* name, float volume) { return IndexOf(StartSound(name, volume, true)); }

void Audio::PlaySoundPosition(const char* name, float x, float y, float z) {
  StartSound(name, std::nullopt, false, Vector3(x, y, z));
}

void Audio::PlaySoundPositionLoop(const char* name, float x, float y, float z) {
  StartSound(name, std::nullopt, true, Vector3(x, y, z));
}

void Audio::StreamMusic(const char* name) {
  const auto music = mMusic.find(NameText(name));
  if (music == mMusic.end()) {
    Log(LogOnce, "Could not stream: %s (no music of that name was loaded)\n", NameText(name));
    return;
  }
  // The name check comes first so a misspelt name is reported even without a device; with no
  // device the entry holds no bytes and must not be decoded.
  if (!mDevice) return;
  // Only one music stream exists: the old one is destroyed before the new one is built.
  mMusicStream.reset();
  const Music& track = music->second;
  mMusicStream =
      std::make_unique<StreamPlayer>(std::make_unique<MusicDecoder>(track.bytes), track.channels, track.sampleRate);
  if (!mMusicStream || !mMusicStream->IsValid()) {
    mMusicStream.reset();
    Log(LogOnce, "Could not stream: %s\n", NameText(name));
    return;
  }
  // The new stream takes the current master volume and pause state: a master volume of 0.8 gives a
  // gain of 0.5 × 0.8 = 0.4, and an earlier PauseAll leaves it paused.
  mMusicStream->SetGain(kDefaultVolume * mMusicGroupVolume);
  mMusicStream->SetPaused(mMusicPaused);
  mMusicStream->Start();
}

bool Audio::Check(ChannelResult result, const char* finishedMessage) {
  // A value that names no channel is always logged; a channel whose play has ended is logged only
  // when the caller gave a message; only Done counts as success.
  if (result == ChannelResult::NotAChannel) Log(LogOnce, "Could not validate a channel.\n");
  if (result == ChannelResult::InvalidHandle && finishedMessage) Log(LogOnce, "%s\n", finishedMessage);
  return result == ChannelResult::Done;
}

void Audio::Stop(int channel) {
  // No message is given, so stopping a channel that already finished stays silent.
  if (mChannels) Check(mChannels->Stop(channel), nullptr);
}

void Audio::StopLoop(int channel) {
  if (mChannels) Check(mChannels->SetLooping(channel, false), "Could not stop looping a channel.");
}

void Audio::Pause(int channel) {
  if (mChannels) Check(mChannels->SetPaused(channel, true), "Could not pause a channel.");
}

void Audio::Unpause(int channel) {
  if (mChannels) Check(mChannels->SetPaused(channel, false), "Could not unpause a channel.");
}

void Audio::Volume(int channel, float volume) {
  if (mChannels) Check(mChannels->SetVolume(channel, ClampVolume(volume)), "Could not update volume of a channel.");
}

void Audio::StopAll() {
  mMusicStream.reset();
  if (mChannels) mChannels->StopAll();
}

void Audio::PauseAll() {
  // The flag is kept so that a track started later by StreamMusic starts paused as well.
  mMusicPaused = true;
  if (mMusicStream) mMusicStream->SetPaused(true);
  if (mChannels) mChannels->SetAllPaused(true);
}

void Audio::UnpauseAll() {
  mMusicPaused = false;
  if (mMusicStream) mMusicStream->SetPaused(false);
  if (mChannels) mChannels->SetAllPaused(false);
}

void Audio::MasterVolume(float volume) {
  // Without channels nothing changes, including the stored music volume.
  if (!mChannels) return;
  // The same clamped value scales the music gain and the effect channels' group volume.
  mMusicGroupVolume = ClampVolume(volume);
  if (mMusicStream) mMusicStream->SetGain(kDefaultVolume * mMusicGroupVolume);
  mChannels->SetGroupVolume(ClampVolume(volume));
}

float Audio::GetMasterVolume() { return mChannels ? mChannels->GetGroupVolume() : 0.0f; }

bool Audio::IsPlaying(int channel) {
  return mChannels && Check(mChannels->CheckPlaying(channel), nullptr);
}

void Audio::Set3DAttributes(int channel, const Vector3& position, const Vector3& velocity) {
  if (mChannels) Check(mChannels->Set3DAttributes(channel, position, velocity), "Could not set 3D attributes.");
}

float Audio::GetVolume(int channel) {
  float volume = 0.0f;
  if (mChannels) Check(mChannels->GetVolume(channel, volume), "Could not get volume of a channel.");
  return volume;
}

bool Audio::IsCurrent(const ChannelHandle& handle) { return mChannels && mChannels->IsCurrent(handle); }

void Audio::Register(Sound3D* component) { mComponents.push_back(component); }

void Audio::Unregister(Sound3D* component) { std::erase(mComponents, component); }

// Files are checked whether or not a device is open, so a damaged one is found on any machine.
void Audio::CreateMusicStream(const char* name, const LoadedFile& file) {
  // The file's bytes are copied into a shared block that the reader, and later each MusicDecoder,
  // reads from.
  auto bytes = std::make_shared<const std::vector<unsigned char>>(file.data.begin(), file.data.end());
  const SoundFileReader reader(bytes);
  if (!reader.IsOpen()) {
    Log(LogOnce, "Could not create music stream: %s (%s: %s)\n", NameText(name), NormalizePath(file.path).c_str(),
        reader.Error());
    return;
  }
  // Without a device only the name is kept: nothing will be streamed.
  if (!mDevice) bytes.reset();
  // A name loaded again replaces the earlier entry; the channels and sample rate are kept for
  // building the StreamPlayer.
  mMusic[NameText(name)] = Music{std::move(bytes), reader.Channels(), reader.SampleRate()};
}

void Audio::CreateSound(const char* name, const LoadedFile& file) {
  const DecodedSound sound =
      DecodeMono(std::make_shared<const std::vector<unsigned char>>(file.data.begin(), file.data.end()));
  if (!sound.error.empty()) {
    Log(LogOnce, "Could not create sound effect: %s (%s: %s)\n", NameText(name), NormalizePath(file.path).c_str(),
        sound.error.c_str());
    return;
  }
  // Without a device the name is known and nothing is played: buffer 0.
  ALuint buffer = 0;
  if (mChannels) {
    // Clears any earlier error so that the check below sees only this buffer's calls.
    alGetError();
    alGenBuffers(1, &buffer);
    // The size is in bytes, two per sample: for example, 22050 samples make 44100 bytes.
    alBufferData(buffer, AL_FORMAT_MONO16, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      const ALchar* reason = alGetString(error);
      Log(LogOnce, "Could not create sound effect: %s (OpenAL Soft refused the samples: %s)\n", NameText(name),
          reason ? reason : "no reason given");
      return;
    }
  }
  // A second sound of the same name replaces the first, and channels still using the old buffer
  // are stopped before it is deleted, since OpenAL will not delete an attached buffer.
  auto [entry, added] = mSounds.try_emplace(NameText(name), buffer);
  if (!added && entry->second) {
    mChannels->StopUsing(entry->second);
    alDeleteBuffers(1, &entry->second);
  }
  entry->second = buffer;
}

int Audio::OpenPcmStream(int channels, int sampleRate) {
  // Only mono or stereo at a positive rate, and only with a device; 0 tells the caller that the
  // stream was not opened.
  if (!mDevice || (channels != 1 && channels != 2) || sampleRate <= 0) return 0;
  // The feed holds kPcmFeedSeconds of frames ahead of OpenAL, for example 96000 frames at 48000
  // Hz.
  auto feed = std::make_unique<PcmFeed>(channels, static_cast<std::size_t>(sampleRate) * kPcmFeedSeconds);
  // A raw view is kept before the feed moves into the player that owns it, so that QueuePcm can
  // push into it directly.
  PcmFeed* feedView = feed.get();
  auto player = std::make_unique<StreamPlayer>(std::move(feed), channels, sampleRate);
  if (!player->IsValid()) return 0;
  player->Start();
  // Ids count up from 1, so 0 stays free to mean failure.
  const int id = mNextPcmStream++;
  mPcmStreams.emplace(id, PcmStream{feedView, std::move(player)});
  return id;
}

Audio::PcmStream* Audio::FindPcmStream(int stream) {
  const auto found = mPcmStreams.find(stream);
  return found == mPcmStreams.end() ? nullptr : &found->second;
}

int Audio::QueuePcm(int stream, const short* samples, int frames) {
  PcmStream* entry = FindPcmStream(stream);
  if (!entry || frames <= 0) return 0;
  // Answers the number of frames Push took; an unknown stream or a count of no frames gives 0.
  return static_cast<int>(entry->feed->Push(samples, static_cast<std::size_t>(frames)));
}

int Audio::GetQueuedPcmFrames(int stream) {
  PcmStream* entry = FindPcmStream(stream);
  if (!entry) return 0;
  // Frames not yet heard are those still waiting in the feed plus those already queued in OpenAL.
  return static_cast<int>(entry->feed->HeldFrames() + entry->player->QueuedFrames());
}

void Audio::SetPcmStreamPaused(int stream, bool paused) {
  if (PcmStream* entry = FindPcmStream(stream)) entry->player->SetPaused(paused);
}

// Erasing the entry destroys the player and with it the feed; an unknown id does nothing.
void Audio::ClosePcmStream(int stream) { mPcmStreams.erase(stream); }

}  // namespace Nimbic
