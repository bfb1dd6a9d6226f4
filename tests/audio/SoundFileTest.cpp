// Reading sound files from memory: every format the engine takes, the mix-down of effects, the
// looping music decoder, and damaged bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ToneFile.h"
#include "audio/DecodedSound.h"
#include "audio/MusicDecoder.h"
#include "audio/SoundFileReader.h"

namespace Nimbic::testing {
namespace {

// Copies the bytes into the shared, read-only form the decoders take.
SoundBytes Share(const std::vector<unsigned char>& bytes) {
  return std::make_shared<const std::vector<unsigned char>>(bytes);
}

// Normalised by 32768, so full scale is 1.0: a sine of amplitude 0.5 gives 0.5/√2 ≈ 0.354. An
// empty vector makes the division 0/0.
double Rms(const std::vector<std::int16_t>& samples) {
  double sum = 0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

TEST(SoundFileTest, EveryFormatDecodesToTheToneItHolds) {
  struct Case {
    const char* name;
    int format;
    double tolerance;  // lossy formats keep the level, not every sample
  };
  const Case cases[] = {
      {"WAV 16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.001},
      {"WAV float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0.001},
      {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0.001},
      {"OGG Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.02},
      {"MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 0.02},
  };
  for (const Case& c : cases) {
    const std::vector<unsigned char> file = MakeToneFile(Tone{.format = c.format, .sampleRate = 44100});
    // An empty result means libsndfile could not encode this format; the case is failed and
    // skipped.
    if (file.empty()) {
      ADD_FAILURE() << c.name << ": libsndfile could not write the test file";
      continue;
    }
    const DecodedSound sound = DecodeMono(Share(file));
    EXPECT_EQ(sound.error, "") << c.name;
    EXPECT_EQ(sound.sampleRate, 44100) << c.name;
    // Encoders may pad the start or the end by a frame block.
    EXPECT_NEAR(static_cast<double>(sound.samples.size()), 44100.0, 4096.0) << c.name;
    EXPECT_NEAR(Rms(sound.samples), (0.5 / std::sqrt(2.0)), c.tolerance) << c.name;
  }
}

TEST(SoundFileTest, StereoEffectsAreMixedDownAndWideMusicKeepsTwoChannels) {
  // Stereo, 0.1 s at 44100 Hz, is 4410 frames; averaging two identical channels keeps the level at
  // 0.354.
  const DecodedSound stereo = DecodeMono(Share(MakeToneFile(Tone{.channels = 2, .seconds = 0.1})));
  ASSERT_EQ(stereo.error, "");
  EXPECT_EQ(stereo.samples.size(), 4410u);
  EXPECT_NEAR(Rms(stereo.samples), (0.5 / std::sqrt(2.0)), 0.001);

  // A six-channel file is read back as two channels.
  SoundFileReader reader(Share(MakeToneFile(Tone{.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16, .channels = 6})));
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.Channels(), 2);
  // 100 frames of two interleaved samples each.
  std::vector<std::int16_t> frames(2 * 100);
  EXPECT_EQ(reader.Read(frames.data(), 100), 100u);
  // Indices 50 and 51 are the left and right samples of frame 25. At 441 Hz that frame is a
  // quarter cycle in, the tone's peak, so both are nonzero and equal.
  EXPECT_EQ(frames[50], frames[51]);
  EXPECT_NE(frames[50], 0);
}

TEST(SoundFileTest, MusicStartsOverAtTheEndOfItsFile) {
  // 0.01 s at 44100 Hz is 441 frames, exactly one cycle of the 441 Hz tone.
  MusicDecoder music(Share(MakeToneFile(Tone{.seconds = 0.01})));
  std::vector<std::int16_t> first(441);
  std::vector<std::int16_t> again(441);
  EXPECT_EQ(music.Read(first.data(), 441), 441u);
  // The second read of 441 frames can only succeed by starting over from the file's start, which
  // is why the two reads match.
  EXPECT_EQ(music.Read(again.data(), 441), 441u);
  EXPECT_EQ(first, again);
  EXPECT_FALSE(music.Ended());
}

TEST(SoundFileTest, DamagedOrEmptyBytesAreAnErrorNotACrash) {
  std::vector<unsigned char> cut = MakeToneFile(Tone{});
  cut.resize(44);  // the header alone: no frames
  // The cases are no bytes, a bare "RIFF" tag, a header without frames, and 4096 bytes of 0xFF.
  const std::vector<unsigned char> cases[] = {{}, {'R', 'I', 'F', 'F'}, cut, std::vector<unsigned char>(4096, 0xFF)};
  for (const auto& bytes : cases) {
    EXPECT_NE(DecodeMono(Share(bytes)).error, "") << bytes.size() << " bytes";
    MusicDecoder music(Share(bytes));
    std::int16_t frames[64];
    // A decoder that failed to open reads nothing and reports itself ended.
    EXPECT_EQ(music.Read(frames, 32), 0u);
    EXPECT_TRUE(music.Ended());
  }
}

}  // namespace
}  // namespace Nimbic::testing
