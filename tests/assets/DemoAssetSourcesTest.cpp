// The demo game's generated assets are what their generators make: each generator, run again
// into an empty folder, writes byte for byte the files kept in the repository, so no one has
// edited an output by hand or changed a generator without regenerating (the level and its
// navigation mesh come from one set of numbers and must not drift apart).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempTree.h"

namespace Nimbic::Testing {
namespace {

const std::string kAssets = std::string(NIMBIC_SOURCE_DIR) + "/game/assets/";

struct Generator {
  const char* script;                        // under game/assets/
  std::vector<const char*> outputs;          // each under game/assets/, compared by file name
};

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

TEST(DemoAssetSourcesTest, GeneratorsWriteTheKeptFilesByteForByte) {
  const Generator generators[] = {
      {"models/sources/make_level.py",
       {"models/sources/level.obj", "models/sources/level.mtl", "models/sources/level_tiles.png", "ai/navmesh.txt"}},
      {"models/sources/make_walker.py",
       {"models/sources/walker.gltf", "models/sources/walker.bin", "models/sources/walker_skin.png"}},
      {"textures/sources/make_particle.py", {"textures/particle.png"}},
      {"sounds/sources/make_sounds.py", {"sounds/knock.wav", "sounds/step.wav", "sounds/beacon.wav", "music/music.ogg"}},
  };
  for (const Generator& generator : generators) {
    SCOPED_TRACE(generator.script);
    TempTree fresh;
    // Debian's Python and ffmpeg (deps/test-packages); the paths are the test's own.
    const std::string command = "/usr/bin/python3 '" + kAssets + generator.script + "' '" + fresh.Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* output : generator.outputs) {
      const std::string made = fresh / FileName(output);
      ASSERT_TRUE(FileExists(made)) << output;
      const std::string kept = ReadWhole(kAssets + output);
      EXPECT_FALSE(kept.empty()) << output;
      EXPECT_TRUE(ReadWhole(made) == kept) << output << " differs from what its generator makes now";
    }
  }
}

}  // namespace
}  // namespace Nimbic::Testing
