// End to end: the bundled demo scene, run by the real executable without anyone at the keys.
// The script text on the command line skips the intro, watches the scene for some seconds of
// simulated time and prints what it saw; the tests read those lines.
#include <gtest/gtest.h>

#include <regex>

#include "EngineProcess.h"

namespace Nimbic::Testing {
namespace {

const char* const kFaults[] = {"Lua:", "*ERROR", "Error in shader", "Graphics error"};

class DemoGameTest : public ::testing::Test {
 protected:
  DemoGameTest() { mTree.CopyDemoGame(); }

  // SIMULATED counts the seconds the physics simulated: a frame longer than a tenth of a second
  // (slow builds) is simulated as a tenth.
  EngineRun RunDemo(const std::string& script, bool skipIntro = true) {
    const std::string clock =
        "SIMULATED = 0\n"
        "AddUpdateFunction('clock', function() SIMULATED = SIMULATED + math.min(Engine:GetFrameTime(), 0.1) end)\n";
    const EngineRun run =
        RunEngine(mTree, {"-script", (skipIntro ? "SKIP_INTRO = true\n" : "") + clock + script}, 60.0);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* fault : kFaults) {
      EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << " in:\n" << run.output;
    }
    return run;
  }

  GameTree mTree;
};

// The four blocks of the level and the beacon: a walker's centre never comes inside one, as the
// navigation mesh leaves them out (the blocks' holes) or the beacon cuts itself out.
const char* const kWatchWalkers = R"(
local BLOCKS = { { -6, -6, 1 }, { 7, -9, 1 }, { -9, 7, 1 }, { 3, 9, 1 },
                 { DemoLevel.BEACON.x, DemoLevel.BEACON.z, 0.5 } }
local inside = {}
local nearest = {}
AddUpdateFunction('watch', function()
  for i, walker in ipairs(DemoWalkers) do
    local p = walker:GetPosition()
    for _, block in ipairs(BLOCKS) do
      if math.abs(p.x - block[1]) < block[3] and math.abs(p.z - block[2]) < block[3] then inside[i] = true end
    end
  end
  if SIMULATED > 7 then
    for i, walker in ipairs(DemoWalkers) do
      local p = walker:GetPosition()
      print(('DEMO walker %d walked %.1f arrived %d inside %s animation %s'):format(i, walker.distanceWalked,
        walker.arrivals, tostring(inside[i] == true), walker.figure.clip))
    end
    Engine:Exit()
  end
end)
)";

TEST_F(DemoGameTest, WalkersWalkToTheirTargetsAroundTheBlocksAndArrive) {
  const EngineRun run = RunDemo(kWatchWalkers);
  const std::regex line(R"(DEMO walker (\d+) walked ([0-9.]+) arrived (\d+) inside (\w+) animation (\w+))");
  int walkers = 0;
  int arrivals = 0;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
    const std::smatch& m = *it;
    ++walkers;
    // About 1.8 units a second for 7 s, less a rest at a target.
    EXPECT_GT(std::stod(m[2]), 5.0) << m[0];
    arrivals += std::stoi(m[3]);
    EXPECT_EQ(m[4], "false") << "walked into a block: " << m[0];
    EXPECT_TRUE(m[5] == "Walk" || m[5] == "Idle") << m[0];
  }
  EXPECT_EQ(walkers, 3) << run.output;
  EXPECT_GE(arrivals, 1) << "some walker reached a target:\n" << run.output;
}

TEST_F(DemoGameTest, ThePlayerWalkingIntoThePyramidKnocksItsBoxesOver) {
  // Forward, as the keys W or Up would say; the pyramid stands ahead of the player's start.
  const EngineRun run = RunDemo(R"(
function DemoPlayer:ReadControls() return 1, 0, false end
AddUpdateFunction('watch', function()
  if SIMULATED > 4 then
    local p = DemoPlayerCharacter:GetPosition()
    print(('DEMO player at z %.1f, %d boxes down, clip %s'):format(p.z, DemoLevel.knocked, DemoPlayerCharacter.figure.clip))
    Engine:Exit()
  end
end)
)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(DEMO player at z (-?[0-9.]+), (\d+) boxes down, clip (\w+))")))
      << run.output;
  EXPECT_GT(std::stod(m[1]), -5.0) << "the player walked through where the pyramid stood";
  EXPECT_GE(std::stoi(m[2]), 3) << run.output;
  EXPECT_EQ(m[3], "Walk");
  const std::regex knocked(R"(Demo: box \d knocked over \((\d) of 6\))");
  EXPECT_EQ(std::distance(std::sregex_iterator(run.output.begin(), run.output.end(), knocked), std::sregex_iterator()),
            std::stoi(m[2]))
      << "each box is reported once:\n" << run.output;
}

TEST_F(DemoGameTest, StandingStillThePlayerStaysOnTheFloorAndTheBoxesStayUp) {
  const EngineRun run = RunDemo(R"(
AddUpdateFunction('watch', function()
  if SIMULATED > 3 then
    local p = DemoPlayerCharacter:GetPosition()
    local function r(v) return math.floor(v * 100 + 0.5) / 100 end
    print(('DEMO player at %.2f %.2f %.2f, %d boxes down, clip %s'):format(r(p.x), r(p.y), r(p.z), DemoLevel.knocked,
      DemoPlayerCharacter.figure.clip))
    Engine:Exit()
  end
end)
)");
  // The avatar keeps its centre half its height (0.9) above the floor at y = 0.
  EXPECT_NE(run.output.find("DEMO player at 0.00 0.90 -12.00, 0 boxes down, clip Idle"), std::string::npos)
      << run.output;
}

TEST_F(DemoGameTest, TheIntroVideoPlaysFirstAndTheSceneIsDrawnAfterIt) {
  const EngineRun run = RunDemo(R"(
local firstDrawn
AddUpdateFunction('watch', function()
  -- The frame's drawing comes before the scripts' updates.
  if SceneFramesDrawn > 0 and not firstDrawn then firstDrawn = Engine:GetTotalTime() end
  if firstDrawn and Engine:GetTotalTime() > firstDrawn + 1 then
    print(('DEMO scene first drawn at %.2f'):format(firstDrawn))
    Engine:Exit()
  end
end)
)",
                                /*skipIntro=*/false);
  std::smatch over, drawn;
  ASSERT_TRUE(std::regex_search(run.output, over, std::regex(R"(Demo: intro over after ([0-9.]+) s)"))) << run.output;
  ASSERT_TRUE(std::regex_search(run.output, drawn, std::regex(R"(DEMO scene first drawn at ([0-9.]+))"))) << run.output;
  // The video lasts about three seconds, and while it plays the pipeline draws nothing.
  EXPECT_GE(std::stod(over[1]), 2.5) << run.output;
  EXPECT_GE(std::stod(drawn[1]) + 0.05, std::stod(over[1])) << run.output;
}

}  // namespace
}  // namespace Nimbic::Testing
