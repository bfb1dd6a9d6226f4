// The demo game's own sounds, loaded from the game folder through the asset manager as a game
// script loads them, and heard through OpenAL Soft's loopback device: each effect plays and
// ends, the beacon is mono so it can be placed in the world and loops without a seam, and the
// music streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LoopbackAudio.h"
#include "assets/AssetHandler.h"
#include "audio/SoundFileReader.h"

namespace Nimbic::testing {
namespace {

struct DemoSound {
  const char* file;        // under ../assets/sounds/
  double shortest, longest;  // seconds
};

const DemoSound kEffects[] = {
    {"knock.wav", 0.1, 0.5},
    {"step.wav", 0.1, 0.5},
    {"beacon.wav", 1.0, 2.0},
};

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path << " (the tests run in game/bin)";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole file as 16-bit samples, read the way the engine reads sounds.
struct Decoded {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;
  double Seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0.0; }
};

Decoded Decode(const std::vector<unsigned char>& bytes) {
  Decoded decoded;
  SoundFileReader reader(std::make_shared<const std::vector<unsigned char>>(bytes));
  if (!reader.IsOpen()) {
    ADD_FAILURE() << reader.Error();
    return decoded;
  }
  decoded.channels = reader.Channels();
  decoded.rate = reader.SampleRate();
  std::vector<std::int16_t> chunk(4096 * static_cast<std::size_t>(decoded.channels));
  while (std::size_t frames = reader.Read(chunk.data(), 4096)) {
    decoded.samples.insert(decoded.samples.end(), chunk.begin(), chunk.begin() + frames * decoded.channels);
  }
  return decoded;
}

// How sharply the first channel bends: the largest second difference of neighbouring samples
// within the file, and where its end runs on into its start as a loop does. A smooth join bends
// no more than the sound does anywhere else; a jump bends far more.
struct Bends {
  int within = 0;
  int acrossTheJoin = 0;
};

Bends LargestBends(const Decoded& d) {
  const std::size_t frames = d.samples.size() / d.channels;
  auto at = [&](std::size_t frame) { return static_cast<int>(d.samples[(frame % frames) * d.channels]); };
  auto bend = [&](std::size_t frame) { return std::abs(at(frame + 1) - 2 * at(frame) + at(frame - 1)); };
  Bends bends;
  for (std::size_t f = 1; f + 1 < frames; ++f) bends.within = std::max(bends.within, bend(f));
  bends.acrossTheJoin = std::max(bend(frames - 1), bend(frames));
  return bends;
}

class DemoSoundsTest : public LoopbackAudio {
 protected:
  // Loads as a script's AssetManager:Load(type, file, nil, true) does.
  void LoadAsset(const char* type, const char* file) {
    Manager& assets = mEngine.GetManager("AssetManager");
    EXPECT_TRUE((CallNamed<LoadCall>(assets, "Load", type, file, nullptr, true)));
  }
};

TEST_F(DemoSoundsTest, EffectsAreMonoWithinTheirLengthsAndPlayUntilTheyEnd) {
  for (const DemoSound& sound : kEffects) {
    SCOPED_TRACE(sound.file);
    const Decoded decoded = Decode(ReadBytes(std::string("../assets/sounds/") + sound.file));
    // Mono: a sound placed in the world must have one channel to be positioned.
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_GE(decoded.Seconds(), sound.shortest);
    EXPECT_LE(decoded.Seconds(), sound.longest);

    LoadAsset("Sound", sound.file);
    const int channel = mAudio->PlaySoundVolume(sound.file, 1.0f);
    const int frames = static_cast<int>(decoded.Seconds() * kRate);
    const Levels levels = Measure(frames);
    EXPECT_GT(levels.left, 0.02);
    EXPECT_NEAR(levels.left, levels.right, 1e-3);  // heard at the listener: centred
    Render(kRate / 10);
    EXPECT_FALSE(mAudio->IsPlaying(channel));
    mAudio->StopAll();
  }
  EXPECT_FALSE(Logged("Could not")) << mLog;
}

TEST_F(DemoSoundsTest, TheBeaconLoopsWithoutASeamAndCanBePlacedToTheRight) {
  const Decoded beacon = Decode(ReadBytes("../assets/sounds/beacon.wav"));
  ASSERT_FALSE(beacon.samples.empty());
  const Bends bends = LargestBends(beacon);
  EXPECT_LE(bends.acrossTheJoin, bends.within);

  LoadAsset("Sound", "beacon.wav");
  Frame();
  // Looping: steady for three loops, with no quiet stretch where the loop starts over.
  const int channel = mAudio->PlaySoundVolumeLoop("beacon.wav", 1.0f);
  const int window = kRate / 4;
  std::vector<double> windows;
  for (int i = 0; i < 3 * 6; ++i) windows.push_back(Measure(window).left);
  EXPECT_TRUE(mAudio->IsPlaying(channel));
  const auto [quietest, loudest] = std::minmax_element(windows.begin(), windows.end());
  EXPECT_GT(*quietest, 0.02);
  EXPECT_LT(*loudest / *quietest, 2.0);
  mAudio->StopAll();

  // Placed four units to the listener's right (+x for a camera looking along +z).
  mCamera->look = Vector3(0, 0, 1);
  Frame();
  mAudio->PlaySoundPositionLoop("beacon.wav", 4, 0, 0);
  const Levels placed = Measure(kRate / 2);
  EXPECT_GT(placed.right, 2.0 * placed.left);
  EXPECT_FALSE(Logged("Could not")) << mLog;
}

TEST_F(DemoSoundsTest, TheMusicIsACalmLoopThatStreamsFromTheMusicFolder) {
  const Decoded music = Decode(ReadBytes("../assets/music/music.ogg"));
  EXPECT_GE(music.Seconds(), 16.0);
  EXPECT_LE(music.Seconds(), 30.0);
  const Bends bends = LargestBends(music);
  EXPECT_LE(bends.acrossTheJoin, bends.within);

  // "Music" assets load from ../assets/music/.
  LoadAsset("Music", "music.ogg");
  mAudio->StreamMusic("music.ogg");
  ASSERT_TRUE(WaitForMusic(kRate / 2));
  const Levels levels = Measure(kRate / 2);
  EXPECT_GT(levels.left, 0.01);
  EXPECT_LT(levels.left, 0.3);  // calm: well below full scale at the default volume
  EXPECT_FALSE(Logged("Could not")) << mLog;
  EXPECT_FALSE(Logged("Unable to load")) << mLog;
}

}  // namespace
}  // namespace Nimbic::testing
