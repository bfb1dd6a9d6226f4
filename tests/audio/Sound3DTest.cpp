// Sound3D: sounds that follow their object, the channels a component remembers, and the
// component's life beside its object and the manager.
#include <gtest/gtest.h>

#include <memory>

#include "LoopbackAudio.h"
#include "ToneFile.h"
#include "audio/Sound3D.h"
#include "assets/LoadedFile.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace Nimbic::testing {
namespace {

// At the tone files' 44100 Hz, 4410 frames are 0.1 s, twice the 0.05 s blip, so one block plays a
// blip to its end.
constexpr int kBlock = 4410;

// A physics component answering the named functions Sound3D reads.
class FakeBody final : public Component {
 public:
  // Registers the two getters for scripted lookup when UseClassTable allows it. It then attaches
  // itself under "Physics", the slot Sound3D reads positions from.
  explicit FakeBody(Object* parent) : Component(parent) {
    if (UseClassTable<FakeBody>()) {
      NIMBIC_REGISTER_FUNCTION(&FakeBody::GetPosition);
      NIMBIC_REGISTER_FUNCTION(&FakeBody::GetVelocity);
    }
    parent->AddComponent(this, "Physics");
  }
  // Both getters return the public fields, so tests move the object by assigning position and
  // velocity directly.
  Vector3 GetPosition() { return position; }
  Vector3 GetVelocity() { return velocity; }
  Vector3 position;
  Vector3 velocity;
};

class Sound3DTest : public LoopbackAudio {
 protected:
  void SetUp() override {
    LoopbackAudio::SetUp();
    // After the managers: the "Physics" slot exists once a manager of that name was added.
    mBodyOwned = std::make_unique<FakeBody>(&mObject);
    // The default Tone is one second of 441 Hz at amplitude 0.5, and "blip" is the same tone cut
    // to 0.05 s.
    LoadSound("tone", MakeToneFile(Tone{}));
    LoadSound("blip", MakeToneFile(Tone{.seconds = 0.05}));
    Frame();  // the listener at the origin, looking along +z
  }
  // Renders one block and then measures the left and right levels of that block.
  Levels Heard() {
    Render(kBlock);
    return Measure(kBlock);
  }

  Object mObject;
  // Declared after mObject, so it is destroyed first, before the object it was added to.
  std::unique_ptr<FakeBody> mBodyOwned;
  FakeBody& mBody() { return *mBodyOwned; }
};

TEST_F(Sound3DTest, LoopingSoundFollowsItsMovingObject) {
  Sound3D sound(&mObject);
  // With the listener facing +z, positive x is on its right.
  mBody().position = Vector3(5, 0, 0);
  sound.PlaySound3DLoop("tone");
  // The update moves the playing sound to the body's position.
  Frame();
  Levels levels = Heard();
  EXPECT_GT(levels.right, 2.0 * levels.left);

  mBody().position = Vector3(-5, 0, 0);
  mBody().velocity = Vector3(-3, 0, 0);
  Frame();
  levels = Heard();
  EXPECT_GT(levels.left, 2.0 * levels.right);
  // Moving the object keeps the same single channel rather than starting another.
  EXPECT_EQ(sound.ChannelCount(), 1u);

  // After StopLoop3D the sound plays to its end and then leaves the list.
  sound.StopLoop3D(0);
  // Two seconds outlast the one-second tone, so the sound ends; the following Frame is what
  // removes it.
  Render(2 * 44100);
  Frame();
  EXPECT_EQ(sound.ChannelCount(), 0u);
}

TEST_F(Sound3DTest, EndedSoundsLeaveTheListAtTheNextUpdate) {
  Sound3D sound(&mObject);
  // Indices follow the order of play: 0, 1, 2.
  EXPECT_EQ(sound.PlaySound3D("blip"), 0);
  EXPECT_EQ(sound.PlaySoundVolume("blip", 0.5f), 1);
  EXPECT_EQ(sound.PlaySoundVolumeLoop("tone", 0.5f), 2);
  Frame();
  EXPECT_EQ(sound.ChannelCount(), 3u);
  // One block outlasts both 0.05 s blips but not the one-second looping tone.
  Render(kBlock);
  Frame();
  EXPECT_EQ(sound.ChannelCount(), 1u) << "both blips ended in the same frame";
  sound.Stop3D(2);
  // A stopped channel leaves the list at the next update, like an ended one.
  Frame();
  EXPECT_EQ(sound.ChannelCount(), 0u);
}

TEST_F(Sound3DTest, FailedPlayIsNotRemembered) {
  Sound3D sound(&mObject);
  // A failed play also returns 0, the same as a real first channel, so only ChannelCount tells the
  // two apart.
  EXPECT_EQ(sound.PlaySound3D("missing"), 0);
  EXPECT_EQ(sound.PlaySound3DLoop("missing"), 0);
  EXPECT_EQ(sound.ChannelCount(), 0u);
  // Channel 0 belongs to someone else: the component's "all" operations leave it alone.
  const int other = mAudio->PlaySoundLoop("tone");
  ASSERT_EQ(other, 0);
  sound.PauseAll3D();
  sound.StopAll3D();
  EXPECT_TRUE(mAudio->IsPlaying(other));
  EXPECT_GT(Heard().left, 0.05);
}

TEST_F(Sound3DTest, ChannelTakenOverByAnotherSoundIsNotTouchedByItsOldOwner) {
  Sound3D sound(&mObject);
  mBody().position = Vector3(-5, 0, 0);
  const int channel = sound.PlaySound3DLoop("tone");
  // Stopping frees the index, so the next play by anyone can reuse it.
  mAudio->Stop(channel);
  // The next play takes the same index, placed on the listener's right.
  ASSERT_EQ(mAudio->PlaySoundVolume("tone", 1.0f), channel);
  mAudio->Stop(channel);
  // The same index now holds a loop placed at (5, 0, 0) that the component does not own.
  mAudio->PlaySoundPositionLoop("tone", 5, 0, 0);

  // Volume, stop-loop and unpause must all skip the taken-over channel.
  sound.SetVolumeAll3D(0.0f);
  sound.StopLoopAll3D();
  sound.UnpauseAll3D();
  Frame();  // would move the sound to the object on the left
  const Levels levels = Heard();
  EXPECT_GT(levels.right, 2.0 * levels.left);
  // The other sound's volume is untouched by SetVolumeAll3D(0).
  EXPECT_FLOAT_EQ(mAudio->GetVolume(channel), Audio::kDefaultVolume);
  // The component drops a channel once it finds the channel now belongs to another sound.
  EXPECT_EQ(sound.ChannelCount(), 0u);
  sound.StopAll3D();
  EXPECT_TRUE(mAudio->IsPlaying(channel));
}

TEST_F(Sound3DTest, OneChannelOperationsReachTheManager) {
  Sound3D sound(&mObject);
  const int channel = sound.PlaySound3DLoop("tone");
  sound.SetVolume3D(channel, 0.2f);
  EXPECT_FLOAT_EQ(sound.GetVolume3D(channel), 0.2f);
  sound.Pause3D(channel);
  // Below 1e-4 counts as silent; 0.01 counts as audible.
  EXPECT_LT(Heard().left, 1e-4);
  sound.Unpause3D(channel);
  EXPECT_GT(Heard().left, 0.01);
  sound.PauseAll3D();
  EXPECT_LT(Heard().left, 1e-4);
  sound.UnpauseAll3D();
  EXPECT_GT(Heard().left, 0.01);
  sound.StopAll3D();
  EXPECT_LT(Heard().left, 1e-4);
}

TEST_F(Sound3DTest, ObjectWithoutPhysicsOrAnObjectGoneLeavesTheSoundAtTheOrigin) {
  auto object = std::make_unique<Object>();
  Sound3D sound(object.get());
  // The listener is moved left, so a sound at the origin is heard on its right.
  mCamera->position = Vector3(-5, 0, 0);
  Frame();
  sound.PlaySound3DLoop("tone");
  Frame();
  EXPECT_GT(Heard().right, 0.01);
  // Destroying the object must not end the sound; the next update keeps the channel and leaves the
  // sound where it was.
  object.reset();
  Frame();
  EXPECT_EQ(sound.ChannelCount(), 1u);
}

TEST_F(Sound3DTest, ScriptsBuildTheComponentOnAnObject) {
  EXPECT_EQ(Evaluate("object = Object()\n"
                     "sound = Sound3D(object)\n"
                     "object:AddComponent(sound, 'Audio')\n"
                     "result = sound:PlaySound3DLoop('tone')"),
            "0");
  // From the script, channel 0 reports a volume of 0.5.
  EXPECT_EQ(Evaluate("result = sound:GetVolume3D(0)"), "0.5");
  EXPECT_EQ(Evaluate("sound:StopAll3D() result = sound:PlaySound3D('missing')"), "0");
  // Script errors would be logged with the "Lua:" prefix.
  EXPECT_FALSE(Logged("Lua:")) << mLog;
  EXPECT_FALSE(mAudio->IsPlaying(0));
}

TEST(Sound3DLifetimeTest, ComponentOutlivingItsManagerFallsSilent) {
  const char* argv[] = {"nimbic"};
  auto engine = std::make_unique<Engine>(1, argv);
  auto owned = std::make_unique<Audio>(AudioDevice::OpenLoopback(44100));
  Audio* audio = owned.get();
  engine->AddManager("Audio", std::move(owned));
  LoadedFile file;
  const std::vector<unsigned char> tone = MakeToneFile(Tone{});
  file.data.assign(tone.begin(), tone.end());
  audio->CreateSound("tone", file);
  Object object;
  Sound3D sound(&object);
  EXPECT_EQ(sound.PlaySound3DLoop("tone"), 0);
  EXPECT_EQ(sound.ChannelCount(), 1u);
  // Destroys the Audio manager while the component and its channel list still exist.
  engine.reset();
  sound.StopAll3D();
  sound.Update();
  // With the manager gone, a play returns 0, and the list holds no channels.
  EXPECT_EQ(sound.PlaySound3D("tone"), 0);
  EXPECT_EQ(sound.ChannelCount(), 0u);
}

TEST(Sound3DLifetimeTest, ComponentWithoutAManagerIsSilentAndSaysSo) {
  // Starts with a clean log so the search below finds only this test's message.
  ResetLogForTesting();
  std::string log;
  AddLogListener([](const char* message, void* user) { *static_cast<std::string*>(user) += message; }, &log);
  Object object;
  Sound3D sound(&object);
  EXPECT_EQ(sound.PlaySound3D("tone"), 0);
  // With no manager, the volume query returns 0.
  EXPECT_FLOAT_EQ(sound.GetVolume3D(0), 0.0f);
  sound.Update();
  EXPECT_NE(log.find("Sound3D created without an \"Audio\" manager"), std::string::npos) << log;
  // Reset again before the local string the listener writes into goes out of scope.
  ResetLogForTesting();
}

}  // namespace
}  // namespace Nimbic::testing
