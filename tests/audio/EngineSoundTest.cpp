// End to end: the real executable loads a sound asset and plays it on OpenAL Soft's wave-file
// driver, chosen through OpenAL Soft's own configuration as a user would; the recorded file
// holds the tone.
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

TEST(EngineSoundTest, SoundAssetIsHeardInTheRecordedOutput) {
  GameTree tree;
  const std::string recording = tree.Root() + "/bin/heard.wav";
  const std::string config = tree.Root() + "/alsoft.conf";
  std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << recording << "\n";
  setenv("ALSOFT_CONF", config.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  tree.Write("sounds/tone.wav", AsString(MakeToneFile(Tone{.seconds = 2.0, .frequency = 441.0, .amplitude = 0.8})));
  tree.Write("scripts/GameStart.lua",
             "AssetManager:Load('Sound', 'tone.wav', 'tone', true)\n"
             "local frames, started = 0, nil\n"
             "function GlobalLogicUpdate()\n"
             "  frames = frames + 1\n"
             "  if frames == 2 then\n"
             "    io.write('channel:', Audio:PlaySoundVolumeLoop('tone', 1.0), ';') io.flush()\n"
             "    started = Engine:GetTotalTime()\n"
             "  elseif started and Engine:GetTotalTime() - started > 1.5 then\n"
             "    Engine:Exit()\n"
             "  end\n"
             "end\n");
  const EngineRun run = RunEngine(tree, {}, 120.0);
  unsetenv("ALSOFT_CONF");
  unsetenv("ALSOFT_DRIVERS");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("channel:0;"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Could not"), std::string::npos) << run.output;

  SF_INFO info{};
  SNDFILE* file = sf_open(recording.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr) << "\n" << run.output;
  std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_float(file, samples.data(), info.frames);
  sf_close(file);
  ASSERT_GE(info.channels, 1);

  // The loudest tenth of a second of the first output channel: a 441 Hz tone crosses zero
  // 88 times in it.
  const std::size_t window = static_cast<std::size_t>(info.samplerate / 10);
  const std::size_t frames = static_cast<std::size_t>(info.frames);
  ASSERT_GT(frames, window);
  double bestLevel = 0;
  int crossings = 0;
  for (std::size_t start = 0; start + window <= frames; start += window) {
    double sum = 0;
    int crossed = 0;
    for (std::size_t i = start; i < start + window; ++i) {
      const float s = samples[i * static_cast<std::size_t>(info.channels)];
      sum += s * s;
      if (i > start && (s >= 0) != (samples[(i - 1) * static_cast<std::size_t>(info.channels)] >= 0)) ++crossed;
    }
    const double level = std::sqrt(sum / static_cast<double>(window));
    if (level > bestLevel) {
      bestLevel = level;
      crossings = crossed;
    }
  }
  EXPECT_GT(bestLevel, 0.05) << run.output;
  EXPECT_NEAR(crossings, 88, 3);
}

}  // namespace
}  // namespace Nimbic::Testing
