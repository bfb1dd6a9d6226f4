// Without a sound device the manager says so once and every call answers its default.
#include <gtest/gtest.h>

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
  auto owned = std::make_unique<Audio>(nullptr);
  Audio& audio = *owned;
  engine.AddManager("Audio", std::move(owned));
  audio.RegisterFunctions();
  audio.BindScript();
  audio.Initialize();
  EXPECT_FALSE(audio.HasDevice());
  log.clear();  // there is no asset manager here

  LoadedFile file;
  const std::vector<unsigned char> tone = MakeToneFile(Tone{});
  file.data.assign(tone.begin(), tone.end());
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
  EXPECT_EQ(audio.GetMasterVolume(), 0.0f);
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_EQ(audio.GetVolume(0), 0.0f);
  EXPECT_EQ(audio.OpenPcmStream(2, 44100), 0);
  Object object;
  Sound3D sound(&object);
  EXPECT_EQ(sound.PlaySound3DLoop("tone"), 0);
  EXPECT_EQ(sound.ChannelCount(), 0u);
  audio.Update();
  audio.PostUpdate();
  EXPECT_EQ(log, "") << "the missing device is reported once, when it is opened";
  ResetLogForTesting();
}

}  // namespace
}  // namespace Nimbic::testing
