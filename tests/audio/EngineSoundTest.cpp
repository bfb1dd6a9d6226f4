// End to end: the real executable loads a sound or a music asset and plays it on OpenAL Soft's
// wave-file driver, chosen through OpenAL Soft's own configuration as a user would; the recorded
// file holds the tone.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "EngineProcess.h"
#include "ToneFile.h"

namespace Nimbic::Testing {
namespace {

using Nimbic::testing::AsString;
using Nimbic::testing::MakeToneFile;
using Nimbic::testing::Tone;

// The loudest tenth of a second of the first output channel of the recorded file, and how often
// the signal crosses zero in it (a 441 Hz tone: 88 times).
struct Heard {
  // RMS of the loudest 0.1 s window.
  double level = 0;
  // Zero crossings inside that same window.
  int crossings = 0;
};

// Reads the whole file with libsndfile and scans it in non-overlapping 0.1 s windows of the first
// channel, keeping the loudest one. A tail shorter than a window is skipped, and a missing file
// adds a failure and returns zeros.
Heard ListenTo(const std::string& recording) {
  SF_INFO info{};
  SNDFILE* file = sf_open(recording.c_str(), SFM_READ, &info);
  if (!file) {
    ADD_FAILURE() << "no recording: " << sf_strerror(nullptr);
    return {};
  }
  // Samples are interleaved, frames × channels floats.
  std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_float(file, samples.data(), info.frames);
  sf_close(file);
  const std::size_t channels = static_cast<std::size_t>(info.channels);
  const std::size_t window = static_cast<std::size_t>(info.samplerate / 10);
  Heard best;
  for (std::size_t start = 0; start + window <= static_cast<std::size_t>(info.frames); start += window) {
    double sum = 0;
    int crossed = 0;
    for (std::size_t i = start; i < start + window; ++i) {
      // Index i × channels picks the first channel of frame i.
      const float s = samples[i * channels];
      sum += s * s;
      // A crossing is counted when the sign differs from the previous sample in the same window.
      // At 441 Hz, 0.1 s holds 44.1 periods with two crossings each, about 88.
      if (i > start && (s >= 0) != (samples[(i - 1) * channels] >= 0)) ++crossed;
    }
    const double level = std::sqrt(sum / static_cast<double>(window));
    // The loudest window wins, and its crossing count travels with it.
    if (level > best.level) best = Heard{level, crossed};
  }
  return best;
}

TEST(EngineSoundTest, SoundAndMusicAssetsAreHeardInTheRecordedOutput) {
  struct Case {
    const char* file;
    const char* load;
    const char* play;
  };
  // The same tone goes through both the Sound and the Music asset paths. The music case prints
  // channel:0 itself, so both cases share one check.
  const Case cases[] = {
      {"sounds/tone.wav", "AssetManager:Load('Sound', 'tone.wav', 'tone', true)",
       "io.write('channel:', Audio:PlaySoundVolumeLoop('tone', 1.0), ';')"},
      {"music/tone.wav", "AssetManager:Load('Music', 'tone.wav', 'tone', true)",
       "Audio:StreamMusic('tone') io.write('channel:0;')"},
  };
  for (const Case& c : cases) {
    GameTree tree;
    const std::string recording = tree.Root() + "/bin/heard.wav";
    const std::string config = tree.Root() + "/alsoft.conf";
    // OpenAL Soft's configuration routes output to a wave file in the tree's bin folder, which
    // ListenTo reads afterwards.
    std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << recording << "\n";
    // The third argument 1 overwrites any existing value, and the engine process inherits the
    // environment.
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    // The two-second tone outlasts the 1.5 s the script keeps playing, so the recording holds the
    // tone until exit.
    tree.Write(c.file, AsString(MakeToneFile(Tone{.seconds = 2.0, .frequency = 441.0, .amplitude = 0.8})));
    // The script plays on the second logic frame, flushes the channel text, and exits once more
    // than 1.5 s of total time has passed since then.
    tree.Write("scripts/GameStart.lua", std::string(c.load) +
                                            "\n"
                                            "local frames, started = 0, nil\n"
                                            "function GlobalLogicUpdate()\n"
                                            "  frames = frames + 1\n"
                                            "  if frames == 2 then\n"
                                            "    " + c.play + " io.flush()\n"
                                            "    started = Engine:GetTotalTime()\n"
                                            "  elseif started and Engine:GetTotalTime() - started > 1.5 then\n"
                                            "    Engine:Exit()\n"
                                            "  end\n"
                                            "end\n");
    const EngineRun run = RunEngine(tree, {}, 120.0);
    // Unsetting the variables keeps the next case and later tests from inheriting the wave driver.
    unsetenv("ALSOFT_CONF");
    unsetenv("ALSOFT_DRIVERS");
    ASSERT_EQ(run.exitCode, 0) << c.file << "\n" << run.output;
    EXPECT_NE(run.output.find("channel:0;"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Could not"), std::string::npos) << run.output;
    const Heard heard = ListenTo(recording);
    EXPECT_GT(heard.level, 0.05) << c.file << "\n" << run.output;
    // This allows ±3 crossings around the 88 expected for 441 Hz over 0.1 s.
    EXPECT_NEAR(heard.crossings, 88, 3) << c.file;
  }
}

}  // namespace
}  // namespace Nimbic::Testing
