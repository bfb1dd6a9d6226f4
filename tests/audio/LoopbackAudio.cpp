#include "LoopbackAudio.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "../support/ScriptResults.h"
#include "assets/AssetManager.h"
#include "assets/LoadedFile.h"
#include "engine/Log.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {

void LoopbackAudio::SetUp() {
  ResetLogForTesting();
  AddLogListener([](const char* message, void* user) { static_cast<LoopbackAudio*>(user)->mLog += message; }, this);
  auto device = AudioDevice::OpenLoopback(kRate);
  ASSERT_NE(device, nullptr) << "OpenAL Soft's loopback device is needed";
  auto camera = std::make_unique<FakeCamera>();
  // The raw pointers are taken before std::move hands ownership to the engine, and they stay valid
  // as long as mEngine owns the managers.
  mCamera = camera.get();
  mEngine.AddManager("AssetManager", std::make_unique<AssetManager>());
  mEngine.AddManager("Graphics", std::move(camera));
  mEngine.AddManager("Physics", std::make_unique<Manager>());
  auto audio = std::make_unique<Audio>(std::move(device));
  mAudio = audio.get();
  mEngine.AddManager("Audio", std::move(audio));
  for (const char* name : {"AssetManager", "Graphics", "Audio"}) {
    mEngine.GetManager(name).RegisterFunctions();
    mEngine.GetManager(name).BindScript();
  }
  // Initialize runs after every manager is registered and bound, so the audio manager can reach
  // the camera and asset managers through the engine.
  mAudio->Initialize();
}

void LoopbackAudio::TearDown() { ResetLogForTesting(); }

void LoopbackAudio::LoadSound(const char* name, const std::vector<unsigned char>& bytes) {
  LoadedFile file;
  file.data.assign(bytes.begin(), bytes.end());
  // Sounds are named as if loaded from the sounds folder, so error reports carry a realistic path.
  file.path = std::string("..\\assets\\sounds\\") + name + ".wav";
  mAudio->CreateSound(name, file);
}

void LoopbackAudio::LoadMusic(const char* name, const std::vector<unsigned char>& bytes) {
  LoadedFile file;
  file.data.assign(bytes.begin(), bytes.end());
  file.path = std::string("..\\assets\\music\\") + name + ".ogg";
  mAudio->CreateMusicStream(name, file);
}

std::vector<float> LoopbackAudio::Render(int frames) {
  // Two floats per frame, left then right.
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
  mAudio->GetDevice()->Render(samples.data(), frames);
  return samples;
}

Levels LoopbackAudio::Measure(int frames) {
  const std::vector<float> samples = Render(frames);
  Levels levels;
  // The i + 1 bound keeps every read on a full left/right pair.
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    levels.left += samples[i] * samples[i];
    levels.right += samples[i + 1] * samples[i + 1];
  }
  // Dividing by the frame count and taking the square root gives RMS. For example, a sine of
  // amplitude 1 gives about 0.707.
  levels.left = std::sqrt(levels.left / frames);
  levels.right = std::sqrt(levels.right / frames);
  return levels;
}

void LoopbackAudio::Frame() {
  mAudio->Update();
  mAudio->PostUpdate();
}

bool LoopbackAudio::WaitForMusic(std::size_t frames) {
  // The wait is bounded by wall time because the streaming thread fills the queue independently of
  // rendering.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const StreamPlayer* music = mAudio->GetMusicStream();
    // A null stream means no music has been started yet, so polling continues.
    if (music && music->QueuedFrames() >= frames) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

std::string LoopbackAudio::Evaluate(const std::string& text) { return RunForResult(mEngine.GetScripting(), text); }

// The RMS of a pure sine is its peak divided by √2.
double SineLevel(double amplitude) { return amplitude / std::sqrt(2.0); }

}  // namespace Nimbic::testing
