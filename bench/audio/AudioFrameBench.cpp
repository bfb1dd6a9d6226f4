// Main-thread cost of the audio manager's frame (Update and PostUpdate) with every effect
// channel playing, 16 Sound3D components following moving objects and music streaming, on
// OpenAL Soft's null device (a real mixing thread, no sound card). Beside it, the same frame's
// OpenAL calls made directly, without the manager: the floor any manager pays.
#include <benchmark/benchmark.h>

#include <AL/al.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "ToneFile.h"
#include "assets/LoadedFile.h"
#include "audio/AudioManager.h"
#include "audio/Sound3D.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "engine/Object.h"

namespace Nimbic {
namespace {

constexpr int kComponents = 16;

// Gives each object a component registered as "Physics", whose position and fixed velocity can be
// read through named functions.
class MovingBody final : public Component {
 public:
  explicit MovingBody(Object* parent) : Component(parent) {
    if (UseClassTable<MovingBody>()) {
      NIMBIC_REGISTER_FUNCTION(&MovingBody::GetPosition);
      NIMBIC_REGISTER_FUNCTION(&MovingBody::GetVelocity);
    }
    parent->AddComponent(this, "Physics");
  }
  Vector3 GetPosition() { return position; }
  Vector3 GetVelocity() { return Vector3(1, 0, 0); }
  Vector3 position;
};

// Registered below under the name "Graphics", it supplies the listener's position, look and up
// vectors through named functions.
class Camera final : public Manager {
 public:
  void RegisterFunctions() override {
    if (!UseClassTable<Camera>()) return;
    NIMBIC_REGISTER_FUNCTION(&Camera::GetCameraPosition);
    NIMBIC_REGISTER_FUNCTION(&Camera::GetCameraLook);
    NIMBIC_REGISTER_FUNCTION(&Camera::GetCameraUp);
  }
  Vector3 GetCameraPosition() { return position; }
  Vector3 GetCameraLook() { return Vector3(0, 0, 1); }
  Vector3 GetCameraUp() { return Vector3(0, 1, 0); }
  Vector3 position;
};

// Copies the generated sound bytes into the form CreateSound and CreateMusicStream take.
LoadedFile FileOf(const std::vector<unsigned char>& bytes) {
  LoadedFile file;
  file.data.assign(bytes.begin(), bytes.end());
  return file;
}

struct Scene {
  Scene() {
    // Set before the engine and audio manager exist, so OpenAL Soft uses its null backend when the
    // device is opened.
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine = std::make_unique<Engine>(1, argv);
    auto ownedCamera = std::make_unique<Camera>();
    camera = ownedCamera.get();
    engine->AddManager("Graphics", std::move(ownedCamera));
    engine->AddManager("Physics", std::make_unique<Manager>());
    auto ownedAudio = std::make_unique<Audio>();
    audio = ownedAudio.get();
    engine->AddManager("Audio", std::move(ownedAudio));
    // Runs after every manager has been added to the engine.
    camera->RegisterFunctions();
    audio->RegisterFunctions();
    audio->CreateSound("tone", FileOf(testing::MakeToneFile(testing::Tone{.seconds = 2.0})));
    audio->CreateMusicStream("song", FileOf(testing::MakeToneFile(testing::Tone{.channels = 2, .seconds = 10.0})));
    audio->StreamMusic("song");
    for (int i = 0; i < kComponents; ++i) {
      objects.push_back(std::make_unique<Object>());
      bodies.push_back(std::make_unique<MovingBody>(objects.back().get()));
      sounds.push_back(std::make_unique<Sound3D>(objects.back().get()));
      sounds.back()->PlaySound3DLoop("tone");
    }
    // Repeats PlaySoundLoop until it returns kCount - 1; the loop has no other exit.
    while (audio->PlaySoundLoop("tone") < EffectChannels::kCount - 1) {
    }
  }
  // Moves the camera along x and every body along z, so each frame sees changed positions.
  void Move(float step) {
    camera->position.x += step;
    for (auto& body : bodies) body->position.z += step;
  }

  // Static storage keeps the argument array valid for as long as the engine may use it.
  static constexpr const char* argv[] = {"nimbic"};
  // Members are destroyed in reverse order, so sounds, bodies and objects go before the engine
  // that owns the managers.
  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
  Audio* audio = nullptr;
  std::vector<std::unique_ptr<Object>> objects;
  std::vector<std::unique_ptr<MovingBody>> bodies;
  std::vector<std::unique_ptr<Sound3D>> sounds;
};

void AudioManagerFrame(benchmark::State& state) {
  Scene scene;
  // Without a device, the frame would measure no OpenAL work, so the benchmark is skipped.
  if (!scene.audio->HasDevice()) {
    state.SkipWithError("no OpenAL device");
    return;
  }
  for (auto _ : state) {
    scene.Move(0.01f);
    scene.audio->Update();
    scene.audio->PostUpdate();
  }
  state.counters["playing"] = static_cast<double>(kComponents);
  // Reads 1 when the music stream is still playing after the run, and 0 otherwise.
  state.counters["music"] = scene.audio->GetMusicStream() && scene.audio->GetMusicStream()->IsPlaying();
}
BENCHMARK(AudioManagerFrame)->Unit(benchmark::kMicrosecond);

// The calls the frame cannot do without: one state query per effect channel, position and
// velocity for each followed sound, and the listener.
void DirectOpenALFrame(benchmark::State& state) {
  // The scene supplies the OpenAL context, and its own playing channels run on the mixer beside
  // these calls.
  Scene scene;
  // One source per effect channel, matching the state queries the manager's frame makes.
  std::vector<ALuint> sources(EffectChannels::kCount);
  alGenSources(static_cast<ALsizei>(sources.size()), sources.data());
  float step = 0;
  for (auto _ : state) {
    step += 0.01f;
    ALint playing = 0;
    for (ALuint source : sources) {
      ALint value = 0;
      alGetSourcei(source, AL_SOURCE_STATE, &value);
      // Summing the state values keeps the queries from being removed; the sum is not a count of
      // playing sources.
      playing += value;
    }
    for (int i = 0; i < kComponents; ++i) {
      const ALfloat position[3] = {0, 0, -step};
      const ALfloat velocity[3] = {1, 0, 0};
      // Uses only the first kComponents sources. sources holds kCount entries, so this requires
      // kCount to be at least 16.
      alSourcefv(sources[static_cast<std::size_t>(i)], AL_POSITION, position);
      alSourcefv(sources[static_cast<std::size_t>(i)], AL_VELOCITY, velocity);
    }
    const ALfloat listener[3] = {step, 0, 0};
    const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_POSITION, listener);
    alListenerfv(AL_VELOCITY, listener);
    alListenerfv(AL_ORIENTATION, orientation);
    benchmark::DoNotOptimize(playing);
  }
  // Deleted while the scene, and with it the OpenAL context, still exists.
  alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
}
BENCHMARK(DirectOpenALFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Nimbic

BENCHMARK_MAIN();
