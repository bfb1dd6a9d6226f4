// End to end: require finds libraries in the running game's scripts folder first. The library
// is Penlight (Debian's lua-penlight), a real pure-Lua library, copied into the test game.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineProcess.h"

namespace Nimbic::Testing {
namespace {

namespace fs = std::filesystem;

// Each test starts from the demo game with Penlight's pl folder copied into the game's
// assets/scripts. A require("pl.…") whose source is that copy shows the game folder was searched
// before the system's Lua path.
class RequireTest : public ::testing::Test {
 protected:
  RequireTest() {
    mTree.CopyDemoGame();
    // fs::copy throws when the system package is missing or the target already exists, which fails
    // the test during construction.
    fs::copy("/usr/share/lua/5.1/pl", fs::path(mTree.Root()) / "assets/scripts/pl", fs::copy_options::recursive);
  }
  GameTree mTree;
};

TEST_F(RequireTest, AGameLibraryLoadsFromTheGameFirstAndWorksUnderStrictGlobals) {
  // Libraries probe for optional globals inside their functions; such a probe, loaded with
  // require, must not trip strict mode.
  mTree.Write("scripts/probe.lua", "return { Probe = function() return optionalGlobal end }");
  mTree.Write("scripts/GameStart.lua", R"(
STRICT_GLOBALS = true
print("probe: " .. tostring(require("probe").Probe()))
local pretty = require("pl.pretty")
local tablex = require("pl.tablex")
print("source: " .. debug.getinfo(pretty.write, "S").source)
print("keys: " .. table.concat(tablex.keys({b = 1}), ","))
print("pretty: " .. pretty.write({1, 2, name = "crate"}, ""))
local ok, message = pcall(require, "no.such.module")
print("missing: " .. message)
function ReadsAMisspeltGlobal() return undefinedThing end
print("strict: " .. tostring(select(2, pcall(ReadsAMisspeltGlobal))))
Engine:Exit()
)");
  const EngineRun run = RunEngine(mTree, {});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("probe: nil\n"), std::string::npos) << run.output;
  // The '@' prefix marks a chunk loaded from a file, and the relative path shows pretty.lua came
  // from the game's copy.
  EXPECT_NE(run.output.find("source: @../assets/scripts/pl/pretty.lua\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("keys: b\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("pretty: {1,2,name=\"crate\"}\n"), std::string::npos) << run.output;
  // The missing-module message lists each place searched, in order: the preload table, then the
  // game's scripts with dots turned into folders (plain and as init.lua), then the current folder.
  for (const char* tried : {"no field package.preload['no.such.module']", "no file '../assets/scripts/no/such/module.lua'",
                            "no file '../assets/scripts/no/such/module/init.lua'", "no file './no/such/module.lua'"}) {
    EXPECT_NE(run.output.find(tried), std::string::npos) << tried << " in:\n" << run.output;
  }
  EXPECT_NE(run.output.find("strict: ../assets/scripts/GameStart.lua:11: read of undefined global 'undefinedThing'"),
            std::string::npos)
      << "game code stays strict:\n" << run.output;
  // Every error above is caught by pcall, so no engine-reported Lua error may appear.
  EXPECT_EQ(run.output.find("Lua:"), std::string::npos) << run.output;
}

TEST_F(RequireTest, AModuleThatDoesNotLoadNamesItsFile) {
  // An unclosed table constructor, so the file is found but fails to compile.
  mTree.Write("scripts/broken/module.lua", "return {");
  mTree.Write("scripts/GameStart.lua", "print(select(2, pcall(require, 'broken.module'))) Engine:Exit()");
  const EngineRun run = RunEngine(mTree, {});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("error loading module 'broken.module' from file '../assets/scripts/broken/module.lua'"),
            std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace Nimbic::Testing
