#pragma once
// An engine whose "Audio" manager mixes into OpenAL Soft's loopback device, so a test renders
// the exact samples the manager produced; a stand-in "Graphics" answers the camera queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "engine/Manager.h"
#include "math/MathTypes.h"

namespace Nimbic::testing {

class FakeCamera final : public Manager {
 public:
  void RegisterFunctions() override {
    if (!UseClassTable<FakeCamera>()) return;
    NIMBIC_REGISTER_FUNCTION(&FakeCamera::GetCameraPosition);
    NIMBIC_REGISTER_FUNCTION(&FakeCamera::GetCameraLook);
    NIMBIC_REGISTER_FUNCTION(&FakeCamera::GetCameraUp);
  }
  Vector3 GetCameraPosition() { return position; }
  Vector3 GetCameraLook() { return look; }
  Vector3 GetCameraUp() { return up; }

  Vector3 position;
  Vector3 look{0.0f, 0.0f, 1.0f};
  Vector3 up{0.0f, 1.0f, 0.0f};
};

// Root-mean-square level of each output channel.
struct Levels {
  double left = 0.0;
  double right = 0.0;
};

class LoopbackAudio : public ::testing::Test {
 protected:
  static constexpr int kRate = 44100;

  void SetUp() override;
  void TearDown() override;

  void LoadSound(const char* name, const std::vector<unsigned char>& bytes);
  void LoadMusic(const char* name, const std::vector<unsigned char>& bytes);
  // Mixes the next frames stereo frames.
  std::vector<float> Render(int frames);
  Levels Measure(int frames);
  // The manager's per-frame work.
  void Frame();
  // Waits (bounded) until the music stream holds at least frames unplayed frames.
  bool WaitForMusic(std::size_t frames);
  // Runs text and returns the global "result" as text ("nil" when absent).
  std::string Evaluate(const std::string& text);
  bool Logged(const std::string& text) const { return mLog.find(text) != std::string::npos; }

  static constexpr const char* argv[] = {"nimbic"};
  Engine mEngine{1, argv};
  Audio* mAudio = nullptr;
  FakeCamera* mCamera = nullptr;
  std::string mLog;
};

// A tone's RMS level: amplitude / sqrt(2).
double SineLevel(double amplitude);

}  // namespace Nimbic::testing
