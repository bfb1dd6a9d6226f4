// Videos played by the engine on the OpenGL device (SDL's offscreen driver) with their sound on
// OpenAL Soft's loopback device: the presented frames are probed by pixel while the sound is
// rendered and measured, so the pictures are checked against the sound actually heard.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "../gfx/OffscreenWindow.h"
#include "../graphics/FakeManagers.h"
#include "../graphics/PixelProbe.h"
#include "TestVideos.h"
#include "audio/AudioDevice.h"
#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "gfx/GLAdapter.h"
#include "graphics/GraphicsManager.h"
#include "scripting/Scripting.h"

extern "C" {
#include <lua.h>
}

namespace Nimbic::testing {
namespace {

constexpr int kRate = 44100;
constexpr int kSoundPerFrame = kRate / 100;  // 10 ms of sound mixed before each frame
// The scene: the pipeline clears the back buffer to white, so a frame without the video shows.
constexpr char kWhitePipeline[] = "function GraphicsUpdate() Graphics:Clear(1, 0xFFFFFFFF, 1.0, 0) end\n";

// What a run of frames showed: the centre's colour per frame, and the sound mixed meanwhile.
struct Playback {
  std::vector<std::string> colours;
  std::vector<std::size_t> soundAtFrame;  // stereo frames of sound mixed before each frame
  std::vector<float> sound;               // interleaved stereo
  gfx::Image firstPicture;
};

class VideoPlaybackGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(mWindowHandle.Get(), nullptr) << mWindowHandle.Error();
    // A game folder of its own: "../assets/videos/" resolves into it.
    mGameFolder = std::filesystem::path(::testing::TempDir()) / ("video_game_" + std::to_string(getpid()));
    std::filesystem::create_directories(mGameFolder / "bin");
    std::filesystem::create_directories(mGameFolder / "assets" / "videos");
    // The demo's scripts, shaders and textures, which the graphics manager reads at start.
    for (const char* folder : {"scripts", "shaders", "textures"}) {
      std::filesystem::create_directory_symlink(std::filesystem::path(NIMBIC_SOURCE_DIR) / "game" / "assets" / folder,
                                                mGameFolder / "assets" / folder);
    }
    mOldFolder = std::filesystem::current_path();
    std::filesystem::current_path(mGameFolder / "bin");
    WriteBytes("pipeline.lua", std::vector<unsigned char>(std::begin(kWhitePipeline), std::end(kWhitePipeline) - 1));
    ResetLogForTesting();
    AddLogListener([](const char* m, void* user) { *static_cast<std::string*>(user) += m; }, &mLog);
  }

  void TearDown() override {
    mEngine.reset();
    ResetLogForTesting();
    std::filesystem::current_path(mOldFolder);
    std::filesystem::remove_all(mGameFolder);
  }

  // The engine's Window (a fake over the offscreen window), Graphics and, with withSound, an
  // Audio manager mixing into the loopback device.
  void Start(bool withSound = true) {
    const char* argv[] = {"nimbic"};
    mEngine = std::make_unique<Engine>(1, argv);
    auto window = std::make_unique<FakeWindow>([](const std::string&) {});
    window->handle = mWindowHandle.Get();
    Manager& windowManager = *window;
    auto graphics = std::make_unique<Graphics>(std::make_unique<gfx::GLAdapter>(), "pipeline.lua");
    mGraphics = graphics.get();
    mEngine->AddManager("Window", std::move(window));
    mEngine->AddManager("Graphics", std::move(graphics));
    if (withSound) {
      auto device = AudioDevice::OpenLoopback(kRate);
      ASSERT_NE(device, nullptr) << "OpenAL Soft's loopback device is needed";
      auto audio = std::make_unique<Audio>(std::move(device));
      mAudio = audio.get();
      mEngine->AddManager("Audio", std::move(audio));
      mAudio->RegisterFunctions();
    }
    windowManager.RegisterFunctions();
    mGraphics->RegisterFunctions();
    mGraphics->BindScript();
    mGraphics->Initialize();
    ASSERT_NE(mGraphics->GetDevice(), nullptr);
    if (mAudio) mAudio->Initialize();
  }

  void MakeVideo(const std::string& name, const ClipContents& clip = {}) {
    std::string failure;
    ASSERT_TRUE(MakeClip((mGameFolder / "assets" / "videos" / name).string(), clip, failure)) << failure;
  }

  void Run(const std::string& text) { mEngine->GetScripting().RunString(text); }

  bool IsPlaying() {
    Run("result = video:IsPlaying()");
    lua_State* L = mEngine->GetScripting().GetState();
    lua_getglobal(L, "result");
    const bool playing = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return playing;
  }

  // One engine frame of the managers under test, after mixing the sound due before it.
  gfx::Image Frame(Playback* playback = nullptr) {
    if (mAudio) {
      std::vector<float> mixed(static_cast<std::size_t>(kSoundPerFrame) * 2);
      mAudio->GetDevice()->Render(mixed.data(), kSoundPerFrame);
      if (playback) playback->sound.insert(playback->sound.end(), mixed.begin(), mixed.end());
    }
    mGraphics->Update();
    mGraphics->PostUpdate();
    if (mAudio) {
      mAudio->Update();
      mAudio->PostUpdate();
    }
    gfx::Image shown;
    EXPECT_EQ(mGraphics->GetDevice()->ReadPresentedFrame(shown), gfx::kOk);
    return shown;
  }

  // Frames until the video stops (at most 20 s), paced so the streaming thread keeps up.
  Playback PlayToEnd() {
    Playback playback;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (IsPlaying() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      const gfx::Image shown = Frame(&playback);
      const std::string colour = Classify(shown, 400, 300);
      if (playback.colours.empty() && colour != "black") playback.firstPicture = shown;
      playback.colours.push_back(colour);
      playback.soundAtFrame.push_back(playback.sound.size() / 2);
    }
    EXPECT_FALSE(IsPlaying()) << "the video did not end";
    return playback;
  }

  OffscreenWindow mWindowHandle;
  std::filesystem::path mGameFolder;
  std::filesystem::path mOldFolder;
  std::unique_ptr<Engine> mEngine;
  Graphics* mGraphics = nullptr;
  Audio* mAudio = nullptr;
  std::string mLog;
};

// The colours in the order they were shown, each once.
std::vector<std::string> Distinct(const std::vector<std::string>& colours) {
  std::vector<std::string> distinct;
  for (const std::string& colour : colours) {
    if (distinct.empty() || distinct.back() != colour) distinct.push_back(colour);
  }
  return distinct;
}

// The first stereo frame of sound louder than a whisper.
std::size_t FirstSounding(const std::vector<float>& sound) {
  for (std::size_t i = 0; i < sound.size(); ++i) {
    if (std::fabs(sound[i]) > 0.05f) return i / 2;
  }
  return sound.size() / 2;
}

TEST_F(VideoPlaybackGLTest, AVideoPlaysToItsEndInPlaceOfTheSceneInStepWithItsSound) {
  Start();
  MakeVideo("clip.mp4");
  Run("video = Video('clip.mp4') video:Play()");
  ASSERT_TRUE(IsPlaying());
  const Playback playback = PlayToEnd();

  // Red for the first half second, blue for the second; the scene (white) shows again in the
  // frame the video ends, and not before.
  const std::vector<std::string> shown = Distinct(playback.colours);
  ASSERT_GE(shown.size(), 3u);
  const std::vector<std::string> expected = {"red", "blue", "white"};
  EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()), expected);
  for (std::size_t i = 0; i + 3 < shown.size(); ++i) EXPECT_EQ(shown[i], "black") << "only before the first picture";

  // A 16:9 picture in the 800 x 600 window: full width, 450 rows high, black bars above and below.
  const gfx::Image& picture = playback.firstPicture;
  ASSERT_EQ(picture.width, 800u);
  EXPECT_EQ(Classify(picture, 400, 60), "black");
  EXPECT_EQ(Classify(picture, 400, 90), "red");
  EXPECT_EQ(Classify(picture, 5, 300), "red");
  EXPECT_EQ(Classify(picture, 795, 300), "red");
  EXPECT_EQ(Classify(picture, 400, 510), "red");
  EXPECT_EQ(Classify(picture, 400, 540), "black");

  // The tone at its level and pitch on both outputs, in the middle of the sound.
  const std::size_t start = FirstSounding(playback.sound);
  const std::size_t from = start + kRate / 5, count = kRate * 2 / 5;
  ASSERT_LE((from + count) * 2, playback.sound.size()) << "less than 0.6 s of sound was heard";
  for (const int channel : {0, 1}) {
    double sum = 0.0;
    int crossings = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      const float value = playback.sound[i * 2 + channel];
      sum += value * value;
      if ((value < 0) != (playback.sound[(i + 1) * 2 + channel] < 0)) ++crossings;
    }
    EXPECT_NEAR(std::sqrt(sum / count), 0.5 / std::sqrt(2.0), 0.05) << "channel " << channel;
    EXPECT_NEAR(crossings, 2 * 440 * count / kRate, 10) << "channel " << channel;
  }

  // The picture turns blue when half a second of the sound has been heard, and the video ends
  // when all of it has: the sound is the clock.
  std::size_t firstBlue = 0;
  while (firstBlue < playback.colours.size() && playback.colours[firstBlue] != "blue") ++firstBlue;
  ASSERT_LT(firstBlue, playback.colours.size());
  const double heardAtBlue = static_cast<double>(playback.soundAtFrame[firstBlue] - start) / kRate;
  EXPECT_NEAR(heardAtBlue, 0.5, 0.1);
  const double heardAtEnd = static_cast<double>(playback.soundAtFrame.back() - start) / kRate;
  EXPECT_NEAR(heardAtEnd, 1.0, 0.15);

  EXPECT_EQ(Classify(Frame(), 400, 300), "white");
  EXPECT_EQ(mLog.find("rror"), std::string::npos) << mLog;
}

TEST_F(VideoPlaybackGLTest, StopEndsPlaybackAndPlayStartsTheVideoOver) {
  Start();
  MakeVideo("clip.mp4");
  Run("video = Video('clip.mp4') video:Play()");
  std::string colour;
  for (int frame = 0; frame < 2000 && colour != "blue"; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    colour = Classify(Frame(), 400, 300);
  }
  ASSERT_EQ(colour, "blue");
  Run("video:Stop()");
  EXPECT_FALSE(IsPlaying());
  EXPECT_EQ(Classify(Frame(), 400, 300), "white");
  EXPECT_EQ(Classify(Frame(), 400, 300), "white");

  // Play again: from the first picture, to the end; and once more after the end.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Run("video:Play()");
    ASSERT_TRUE(IsPlaying());
    const std::vector<std::string> shown = Distinct(PlayToEnd().colours);
    const std::vector<std::string> expected = {"red", "blue", "white"};
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()), expected);
    EXPECT_EQ(Classify(Frame(), 400, 300), "white");
  }
}

TEST_F(VideoPlaybackGLTest, WithoutASoundDeviceTheVideoKeepsTimeByTheClock) {
  Start(false);
  ClipContents clip;
  clip.colours = {"green", "red", "blue"};
  MakeVideo("silent_clock.mkv", clip);
  Run("video = Video('silent_clock.mkv') video:Play()");
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::string> shown = Distinct(PlayToEnd().colours);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::vector<std::string> expected = {"green", "red", "blue", "white"};
  EXPECT_EQ(shown, expected);
  // Pictures are shown at their times, not as fast as they decode.
  EXPECT_GE(seconds, 1.4);
}

TEST_F(VideoPlaybackGLTest, BrokenFilesAreRefusedWithAMessageAndTheSceneKeepsDrawing) {
  Start();
  MakeVideo("whole.mp4");
  const std::filesystem::path videos = mGameFolder / "assets" / "videos";
  const std::vector<unsigned char> whole = ReadBytes((videos / "whole.mp4").string());
  // The index of an MP4 file written in one pass sits at its end: the first 60 % hold none.
  WriteBytes((videos / "truncated.mp4").string(),
             std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 6 / 10)));
  std::vector<unsigned char> garbage(5000);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
  WriteBytes((videos / "garbage.mp4").string(), garbage);

  for (const std::string name : {"truncated.mp4", "garbage.mp4", "missing.mp4"}) {
    SCOPED_TRACE(name);
    Run("video = Video('" + name + "') video:Play()");
    EXPECT_NE(mLog.find("Video error: '" + name + "': "), std::string::npos) << mLog;
    EXPECT_FALSE(IsPlaying());
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Classify(Frame(), 400, 300), "white");
  }
  // The checked-call reports of the failed calls (each distinct report once).
  EXPECT_NE(mLog.find("*ERROR: An undetermined error occurred.\n  File: MediaInput.cpp\n"), std::string::npos) << mLog;
  EXPECT_NE(mLog.find("  Call: avformat_open_input("), std::string::npos) << mLog;
  EXPECT_NE(mLog.find("  Call: fopen(path, \"rb\")..."), std::string::npos) << mLog;
  // FFmpeg's own words about the file come through the engine's log.
  EXPECT_NE(mLog.find("Video: mov,mp4,m4a,3gp,3g2,mj2: moov atom not found\n"), std::string::npos) << mLog;
}

}  // namespace
}  // namespace Nimbic::testing
