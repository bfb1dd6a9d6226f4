// Without a sound device the manager says so once and every call answers its default.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "ToneFile.h"
#include "assets/LoadedFile.h"
#include "audio/AudioManager.h"
#include "audio/Sound3D.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace Nimbic::testing {
namespace {

TEST(NoDeviceTest, EveryCallAnswersItsDefaultQuietly) {
  ResetLogForTesting();
  std::string log;
  AddLogListener([](const char* message, void* user) { *static_cast<std::string*>(user) += message; }, &log);
  const char* argv[] = {"nimbic"};
  Engine engine(1, argv);
  // A null device makes the manager run with audio off.
  auto owned = std::make_unique<Audio>(nullptr);
  Audio& audio = *owned;
  engine.AddManager("Audio", std::move(owned));
  audio.RegisterFunctions();
  audio.BindScript();
  // Initialize is where the missing device is reported.
  audio.Initialize();
  EXPECT_FALSE(audio.HasDevice());
  log.clear();  // there is no asset manager here

  LoadedFile file;
  const std::vector<unsigned char> tone = MakeToneFile(Tone{});
  file.data.assign(tone.begin(), tone.end());
  // Loading still runs without a device, and it must log nothing for a valid file.
  audio.CreateSound("tone", file);
  audio.CreateMusicStream("song", file);
  EXPECT_EQ(audio.PlaySound("tone"), 0);
  EXPECT_EQ(audio.PlaySoundVolumeLoop("tone", 1.0f), 0);
  audio.PlaySoundPosition("tone", 1, 2, 3);
  audio.StreamMusic("song");
  audio.Pause(0);
  audio.Stop(0);
  audio.Volume(0, 1.0f);
  audio.PauseAll();
  audio.UnpauseAll();
  audio.StopAll();
  audio.MasterVolume(0.3f);
  // With audio off, the master volume reads 0 even after being set to 0.3.
  EXPECT_EQ(audio.GetMasterVolume(), 0.0f);
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_EQ(audio.GetVolume(0), 0.0f);
  // 0 is the failure answer for a PCM stream id.
  EXPECT_EQ(audio.OpenPcmStream(2, 44100), 0);
  Object object;
  Sound3D sound(&object);
  // A 3D sound on an object gets channel 0 and holds no channels.
  EXPECT_EQ(sound.PlaySound3DLoop("tone"), 0);
  EXPECT_EQ(sound.ChannelCount(), 0u);
  audio.Update();
  audio.PostUpdate();
  // Every call above, including the per-frame updates, must stay silent in the log.
  EXPECT_EQ(log, "") << "the missing device is reported once, when it is opened";
  ResetLogForTesting();
}

// Audio being off does not hide a mistake: a damaged file or a name never loaded is reported as
// it would be with sound, once, with the file and the reason.
TEST(NoDeviceTest, DamagedFilesAndUnknownNamesAreStillReportedOnce) {
  ResetLogForTesting();
  std::string log;
  AddLogListener([](const char* message, void* user) { *static_cast<std::string*>(user) += message; }, &log);
  // The manager is built without an engine or Initialize, so only the loading and lookup reports
  // are exercised.
  Audio audio(nullptr);
  LoadedFile damaged;
  const std::vector<unsigned char> tone = MakeToneFile(Tone{});
  // Keeping only the first 20 bytes leaves a truncated wave file.
  damaged.data.assign(tone.begin(), tone.begin() + 20);
  damaged.path = "..\\assets\\sounds\\boom.wav";
  LoadedFile noise;
  // 300 copies of one byte are not a valid music stream.
  noise.data.assign(300, 0x5A);
  noise.path = "..\\assets\\music\\theme.ogg";

  struct Case {
    const char* name;
    std::function<void()> call;
    const char* starts;  // then a reason in parentheses, ending the line
    const char* reason;  // the reason, where it is the engine's own
  };
  const Case cases[] = {
      {"a damaged sound", [&] { audio.CreateSound("boom", damaged); },
       "Could not create sound effect: boom (../assets/sounds/boom.wav: ", ""},
      {"a damaged music file", [&] { audio.CreateMusicStream("theme", noise); },
       "Could not create music stream: theme (../assets/music/theme.ogg: ", ""},
      {"a sound never loaded", [&] { EXPECT_EQ(audio.PlaySound("boom"), 0); }, "Could not play: boom (",
       "no sound of that name was loaded"},
      {"a positioned sound never loaded", [&] { audio.PlaySoundPosition("bang", 1, 2, 3); }, "Could not play: bang (",
       "no sound of that name was loaded"},
      {"music never loaded", [&] { audio.StreamMusic("theme"); }, "Could not stream: theme (",
       "no music of that name was loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // Each case runs twice to prove that its report appears only once.
    c.call();
    c.call();
    // An rfind at position 0 returning 0 means the log starts with the expected prefix.
    ASSERT_EQ(log.rfind(c.starts, 0), 0u) << log;
    // At least one character of reason must follow, besides the closing ")\n".
    EXPECT_GT(log.size(), std::strlen(c.starts) + 2) << "a reason follows: " << log;
    // The reason is searched after the prefix. An empty reason matches right there, so the
    // damaged-file cases accept whatever text the reader reports.
    EXPECT_NE(log.find(c.reason, std::strlen(c.starts)), std::string::npos) << log;
    EXPECT_EQ(log.substr(log.size() - 2), ")\n") << log;
    // The only newline is the last character: one line, even though the call ran twice.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line, once: " << log;
  }
  ResetLogForTesting();
}

}  // namespace
}  // namespace Nimbic::testing
