// The audio manager heard through OpenAL Soft's loopback device: levels, positions, the channel
// and group operations, music streaming and the answers for finished channels.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "LoopbackAudio.h"
#include "ToneFile.h"

namespace Nimbic::testing {
namespace {

// 441 Hz at 44.1 kHz: a whole number of periods in every measured block.
constexpr int kBlock = 4410;
// RMS level below which a rendered block counts as silent, for the pause, stop and
// finished-channel checks.
constexpr double kSilence = 1e-4;

// Every test starts with two sounds loaded. "tone" uses Tone's defaults. "blip" lasts 0.05 s,
// which is about 2205 frames at 44.1 kHz. That is half of one kBlock, so a single Render(kBlock)
// plays it to its end.
class AudioManagerTest : public LoopbackAudio {
 protected:
  void SetUp() override {
    LoopbackAudio::SetUp();
    LoadSound("tone", MakeToneFile(Tone{}));
    LoadSound("blip", MakeToneFile(Tone{.seconds = 0.05}));
  }
  // OpenAL Soft fades gain changes in over the first samples mixed after them: the level is
  // measured after one settling block.
  double Level() {
    // This first block is rendered and thrown away so that a volume, pause or start change has
    // finished fading in before the level is measured.
    Render(kBlock);
    const Levels levels = Measure(kBlock);
    // Both channels are folded into one magnitude, so a centred sound whose level is L on each
    // side gives L·√2. Tests only compare Level() results with each other, so this factor cancels
    // out.
    return std::sqrt(levels.left * levels.left + levels.right * levels.right);
  }
};

TEST_F(AudioManagerTest, MusicPlaysItsStereoToneAtTheDefaultVolume) {
  LoadMusic("song", MakeToneFile(Tone{.channels = 2, .amplitude = 0.8}));
  mAudio->StreamMusic("song");
  // The streaming thread fills the music queue on its own. Measuring before a block is queued
  // could render silence.
  ASSERT_TRUE(WaitForMusic(kBlock));
  const Levels levels = Measure(kBlock);
  // The expected RMS is the file's amplitude scaled by the music's starting volume and divided by
  // √2. For example, 0.8 × kDefaultVolume / √2.
  EXPECT_NEAR(levels.left, SineLevel(0.8 * Audio::kDefaultVolume), 0.005);
  EXPECT_NEAR(levels.right, SineLevel(0.8 * Audio::kDefaultVolume), 0.005);
}

TEST_F(AudioManagerTest, EffectAtTheListenerPlaysCentredAtItsVolume) {
  // On a fresh manager the first channel handed out is index 0.
  const int channel = mAudio->PlaySoundLoop("tone");
  EXPECT_EQ(channel, 0);
  EXPECT_FLOAT_EQ(mAudio->GetVolume(channel), Audio::kDefaultVolume);
  const Levels atDefault = Measure(kBlock);
  EXPECT_NEAR(atDefault.left, atDefault.right, 1e-4);
  EXPECT_GT(atDefault.left, 0.05);
  mAudio->StopAll();
  // StopAll frees channel 0, so the full-volume sound is measured alone in the same way.
  mAudio->PlaySoundVolumeLoop("tone", 1.0f);
  const Levels atFull = Measure(kBlock);
  // Gain is linear in amplitude, so going from kDefaultVolume to 1.0 multiplies the RMS by 1 /
  // kDefaultVolume.
  EXPECT_NEAR(atFull.left / atDefault.left, 1.0 / Audio::kDefaultVolume, 1e-3);
}

TEST_F(AudioManagerTest, PositionedSoundOnTheListenersRightIsLouderOnTheRight) {
  // The camera is left-handed: with y up, the right of a camera looking along +z is +x.
  struct Case {
    Vector3 look;
    Vector3 right;
  };
  // In each case, right is (look.z, 0, -look.x). For example, look (1,0,0) gives right (0,0,-1).
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{1, 0, 0}, {0, 0, -1}},
      {{0, 0, -1}, {-1, 0, 0}},
      {{-1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // The listener sits away from the origin, so the test also checks that the listener position
    // is applied, not only the orientation.
    mCamera->position = Vector3(10, 2, -3);
    mCamera->look = c.look;
    // Frame pushes the camera into the listener before the sound is placed relative to it.
    Frame();
    const Vector3 at = mCamera->position + c.right * 4.0f;
    mAudio->PlaySoundPositionLoop("tone", at.x, at.y, at.z);
    const Levels levels = Measure(kBlock);
    EXPECT_GT(levels.right, 2.0 * levels.left) << "look " << c.look.x << "," << c.look.z;
    // Stopping here leaves the next case's sound alone on the device.
    mAudio->StopAll();
  }
}

TEST_F(AudioManagerTest, DistantSoundsAreQuieterByTheInverseOfTheirDistance) {
  mCamera->look = Vector3(0, 0, 1);
  Frame();
  mAudio->PlaySoundPositionLoop("tone", 0, 0, 2);
  // Level's settling block lets the new sound start fully before it is measured.
  const double near = Level();
  mAudio->StopAll();
  mAudio->PlaySoundPositionLoop("tone", 0, 0, 8);
  const double far = Level();
  // With inverse-distance falloff, distances 2 and 8 give 2 / 8 = 0.25.
  EXPECT_NEAR(far / near, 0.25, 0.01);
}

TEST_F(AudioManagerTest, PauseStopAndVolumesChangeTheRenderedSamples) {
  const int channel = mAudio->PlaySoundLoop("tone");
  // full is the combined level of one channel at kDefaultVolume.
  const double full = Level();
  ASSERT_GT(full, 0.1);

  mAudio->Pause(channel);
  EXPECT_LT(Level(), kSilence);
  EXPECT_TRUE(mAudio->IsPlaying(channel)) << "a paused channel still counts as playing";
  mAudio->Unpause(channel);
  // After unpausing, the channel resumes at the same level it had before the pause.
  EXPECT_NEAR(Level(), full, 0.01);

  mAudio->Volume(channel, 0.25f);
  // Level is linear in channel volume, so full / 2 expects 0.25 to be half of kDefaultVolume, the
  // volume at which full was measured.
  EXPECT_NEAR(Level(), full / 2, 0.01);
  mAudio->MasterVolume(0.5f);
  EXPECT_FLOAT_EQ(mAudio->GetMasterVolume(), 0.5f);
  // The master volume multiplies the channel's: 0.5 × full / 2 = full / 4.
  EXPECT_NEAR(Level(), full / 4, 0.01);
  // Restoring the master volume keeps later expectations relative to full.
  mAudio->MasterVolume(1.0f);

  mAudio->PauseAll();
  EXPECT_LT(Level(), kSilence);
  // A channel started while the group is paused waits for the group.
  const int second = mAudio->PlaySoundLoop("tone");
  EXPECT_LT(Level(), kSilence);
  mAudio->UnpauseAll();
  // The first channel, at 0.25, gives full / 2, and the second, at the default volume, adds more.
  // Together they must exceed full / 2.
  EXPECT_GT(Level(), full / 2);

  mAudio->Stop(channel);
  mAudio->Stop(second);
  EXPECT_LT(Level(), kSilence);
  // Unlike a paused channel, a stopped one no longer counts as playing.
  EXPECT_FALSE(mAudio->IsPlaying(channel));
}

TEST_F(AudioManagerTest, StopAllPauseAllAndMasterVolumeReachTheMusicToo) {
  LoadMusic("song", MakeToneFile(Tone{.channels = 2}));
  mAudio->StreamMusic("song");
  ASSERT_TRUE(WaitForMusic(kBlock));
  const double full = Level();
  mAudio->MasterVolume(0.5f);
  // The two blocks Level rendered drained the queue, so the stream must refill before the next
  // measurement.
  ASSERT_TRUE(WaitForMusic(kBlock));
  EXPECT_NEAR(Level(), full / 2, 0.005);
  mAudio->PauseAll();
  EXPECT_LT(Level(), kSilence);
  mAudio->UnpauseAll();
  ASSERT_TRUE(WaitForMusic(kBlock));
  EXPECT_NEAR(Level(), full / 2, 0.005);
  mAudio->StopAll();
  // StopAll ends the music as well as the effects.
  EXPECT_LT(Level(), kSilence);
}

TEST_F(AudioManagerTest, MusicStreamsPastItsFirstBuffersAndStartsOverAtTheEnd) {
  // One second of music against about 0.7 s of queued buffers; three seconds are heard whole.
  LoadMusic("song", MakeToneFile(Tone{.channels = 2}));
  mAudio->StreamMusic("song");
  const int seconds = 3;
  // 3 × 44100 / 4410 = 30 blocks. Each one must be queued in time and keep the same level, so no
  // refill or restart at the end falls silent.
  for (int block = 0; block < seconds * kRate / kBlock; ++block) {
    ASSERT_TRUE(WaitForMusic(kBlock)) << "block " << block;
    EXPECT_NEAR(Measure(kBlock).left, SineLevel(0.25), 0.005) << "block " << block;
  }
}

TEST_F(AudioManagerTest, NewMusicReplacesTheMusicPlaying) {
  LoadMusic("loud", MakeToneFile(Tone{.channels = 2, .amplitude = 0.8}));
  LoadMusic("soft", MakeToneFile(Tone{.channels = 2, .amplitude = 0.2}));
  mAudio->StreamMusic("loud");
  ASSERT_TRUE(WaitForMusic(kBlock));
  // Each expected level is half the file's amplitude: 0.8 gives 0.4 here, and 0.2 gives 0.1 below.
  EXPECT_NEAR(Measure(kBlock).left, SineLevel(0.4), 0.005);
  mAudio->StreamMusic("soft");
  ASSERT_TRUE(WaitForMusic(kBlock));
  // Only the soft tone's level is heard, so the loud stream was replaced rather than mixed with
  // the new one.
  EXPECT_NEAR(Measure(kBlock).left, SineLevel(0.1), 0.005);
}

TEST_F(AudioManagerTest, FinishedChannelAnswersInvalidHandle) {
  const int channel = mAudio->PlaySound("blip");
  EXPECT_TRUE(mAudio->IsPlaying(channel));
  // One block outlasts the 0.05 s blip, so the channel has finished after this render.
  Render(kBlock);
  EXPECT_FALSE(mAudio->IsPlaying(channel));
  mLog.clear();
  mAudio->Stop(channel);
  // Stop on a finished channel stays silent, while Pause and GetVolume below each log a failure.
  EXPECT_EQ(mLog, "") << "stopping a finished channel is not a fault";
  mAudio->Pause(channel);
  EXPECT_TRUE(Logged("Could not pause a channel.\n")) << mLog;
  // A failed volume query answers 0.
  EXPECT_FLOAT_EQ(mAudio->GetVolume(channel), 0.0f);
  EXPECT_TRUE(Logged("Could not get volume of a channel.\n")) << mLog;
  mAudio->Unpause(channel);
  EXPECT_LT(Level(), kSilence) << "a finished sound does not start over";
  // Channels run from 0 to kCount - 1, so kCount fails validation. This logs a different message
  // from the one for a finished channel.
  mAudio->Volume(EffectChannels::kCount, 1.0f);
  EXPECT_TRUE(Logged("Could not validate a channel.\n")) << mLog;
}

TEST_F(AudioManagerTest, UnknownNamesFailWithoutAddingEntries) {
  const std::size_t sounds = mAudio->LoadedSoundCount();
  EXPECT_EQ(mAudio->PlaySound("missing"), 0);
  EXPECT_EQ(mAudio->PlaySoundVolumeLoop("missing", 1.0f), 0);
  mAudio->StreamMusic("missing");
  EXPECT_TRUE(Logged("Could not play: missing (no sound of that name was loaded)\n")) << mLog;
  EXPECT_TRUE(Logged("Could not stream: missing (no music of that name was loaded)\n")) << mLog;
  // A failed play or stream must not create a sound or music entry under the unknown name.
  EXPECT_EQ(mAudio->LoadedSoundCount(), sounds);
  EXPECT_EQ(mAudio->LoadedMusicCount(), 0u);
}

TEST_F(AudioManagerTest, DamagedFilesAreReportedAndNotStored) {
  std::vector<unsigned char> damaged = MakeToneFile(Tone{});
  // Cutting the file to its first 20 bytes truncates it, so the sound cannot be decoded.
  damaged.resize(20);
  LoadSound("damaged", damaged);
  LoadMusic("damaged", {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
  // LoadSound builds the path with backslashes, but the report shows forward slashes.
  EXPECT_TRUE(Logged("Could not create sound effect: damaged (../assets/sounds/damaged.wav: ")) << mLog;
  EXPECT_TRUE(Logged("Could not create music stream: damaged (../assets/music/damaged.ogg: ")) << mLog;
  // The damaged sound was not stored, so playing it fails and answers 0.
  EXPECT_EQ(mAudio->PlaySound("damaged"), 0);
}

TEST_F(AudioManagerTest, EveryChannelBusyGivesTheOldestChannelToTheNewSound) {
  for (int i = 0; i < EffectChannels::kCount; ++i) EXPECT_EQ(mAudio->PlaySoundLoop("tone"), i);
  // With every channel busy, the oldest one, 0, is reused and takes the new sound's volume. The
  // next request reuses 1.
  EXPECT_EQ(mAudio->PlaySoundVolume("blip", 0.25f), 0);
  EXPECT_FLOAT_EQ(mAudio->GetVolume(0), 0.25f);
  EXPECT_EQ(mAudio->PlaySound("blip"), 1);
}

TEST_F(AudioManagerTest, ListenerFollowsTheCameraWithZFlippedAndNoSpeedFromAFrameOfNoLength) {
  mCamera->position = Vector3(1, 2, 3);
  mCamera->look = Vector3(0, 0, 1);
  mCamera->up = Vector3(0, 1, 0);
  // A frame time of zero means the listener's speed must come out as zero rather than being
  // derived by dividing by the frame length.
  ASSERT_EQ(mEngine.GetFrameTime(), 0.0f);
  Frame();
  ALfloat position[3];
  ALfloat velocity[3];
  ALfloat orientation[6];
  alGetListenerfv(AL_POSITION, position);
  alGetListenerfv(AL_VELOCITY, velocity);
  alGetListenerfv(AL_ORIENTATION, orientation);
  // The camera's z is negated: 3 becomes -3. The look vector (0,0,1) becomes the "at" vector
  // (0,0,-1), and up is unchanged.
  EXPECT_EQ(std::vector<float>(position, position + 3), (std::vector<float>{1, 2, -3}));
  EXPECT_EQ(std::vector<float>(velocity, velocity + 3), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(std::vector<float>(orientation, orientation + 6), (std::vector<float>{0, 0, -1, 0, 1, 0}));
}

TEST_F(AudioManagerTest, ScriptsPlayAndSteerSoundsThroughTheAudioGlobal) {
  mAudio->PlaySoundVolumeLoop("tone", 1.0f);
  const double full = Level();
  mAudio->StopAll();
  // Evaluate returns the script global as text, so channel 0 reads "0".
  EXPECT_EQ(Evaluate("result = Audio:PlaySoundVolumeLoop('tone', 0.25)"), "0");
  EXPECT_EQ(Evaluate("Audio:MasterVolume(0.5) result = Audio:GetMasterVolume()"), "0.5");
  // Channel volume 0.25 and master volume 0.5 scale full, which was measured at channel volume
  // 1.0.
  EXPECT_NEAR(Level(), full * 0.25 * 0.5, 0.002);
  Evaluate("Audio:StopAll()");
  EXPECT_LT(Level(), kSilence);
  EXPECT_EQ(Evaluate("result = Audio:PlaySound('missing')"), "0");
  // Any Lua error would appear in the log with the "Lua:" prefix.
  EXPECT_FALSE(Logged("Lua:")) << mLog;
}

TEST_F(AudioManagerTest, PcmStreamPlaysTheSamplesAnotherSubsystemQueues) {
  Manager& audio = mEngine.GetManager("Audio");
  // The stream is opened with one channel at kRate; an id of 0 would mean failure.
  const int stream = CallNamed<int(int, int)>(audio, "OpenPcmStream", 1, kRate);
  ASSERT_GT(stream, 0);
  // Half a second is 22050 mono samples.
  std::vector<short> samples(kRate / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // This is a 441 Hz sine at amplitude 16384, half of the 16-bit full scale.
    samples[i] = static_cast<short>(16384 * std::sin(2 * M_PI * 441.0 * static_cast<double>(i) / kRate));
  }
  // QueuePcm answers how many samples it accepted, and here that must be all of them.
  EXPECT_EQ(CallNamed<int(int, const short*, int)>(audio, "QueuePcm", stream, samples.data(), static_cast<int>(samples.size())),
            static_cast<int>(samples.size()));
  // The streaming thread may already have taken some of them.
  EXPECT_LE(CallNamed<int(int)>(audio, "GetQueuedPcmFrames", stream), static_cast<int>(samples.size()));
  // Wait until the streaming thread has handed the first samples to OpenAL. The wait is bounded
  // by time, not by blocks: silent blocks render in microseconds, so a count of them can run out
  // before a slow (sanitized) streaming thread has had its first turn.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline && CallNamed<int(int)>(audio, "GetQueuedPcmFrames", stream) > 0) {
    const Levels levels = Measure(kBlock);
    // A mono stream is heard centred, so both sides must match once the tone is audible.
    if (levels.left > 0.1) {
      EXPECT_NEAR(levels.left, levels.right, 1e-4);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A smaller count shows that the streaming thread consumed part of the queue.
  EXPECT_LT(CallNamed<int(int)>(audio, "GetQueuedPcmFrames", stream), static_cast<int>(samples.size()));
  CallNamed<void(int)>(audio, "ClosePcmStream", stream);
  // A closed stream reports nothing queued.
  EXPECT_EQ(CallNamed<int(int)>(audio, "GetQueuedPcmFrames", stream), 0);
}

}  // namespace
}  // namespace Nimbic::testing
