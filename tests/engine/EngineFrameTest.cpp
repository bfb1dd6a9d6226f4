/*
 * Drives Engine frames against a millisecond clock that only the test moves. Recorder managers and
 * the Lua function record log each call into gCalls and add their cost to the clock, so tests can
 * check call order and the times the engine derives through TimeBasedFRC. A last group checks
 * which command-line tokens become the script text.
 */
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
}

#include <memory>
#include <string>
#include <vector>

#include "StandardComponentTypes.h"
#include "engine/Engine.h"
#include "engine/TimeBasedFRC.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Milliseconds on a clock that only the test moves.
int64_t gClock = 0;
// Handed to TimeBasedFRC with 1000 ticks per second, so one tick is one millisecond.
int64_t TestClock() { return gClock; }

std::vector<std::string> gCalls;

// A manager that logs its Update and PostUpdate and advances the clock by a cost for each.
class Recorder : public Manager {
 public:
  Recorder(std::string name, int64_t updateCost, int64_t postUpdateCost)
      : mName(std::move(name)), mUpdateCost(updateCost), mPostUpdateCost(postUpdateCost) {}
  void Update() override {
    gCalls.push_back("Update " + mName);
    gClock += mUpdateCost;
  }
  void PostUpdate() override {
    gCalls.push_back("PostUpdate " + mName);
    gClock += mPostUpdateCost;
    // Exit is called from inside PostUpdate so a test can see what runs after it in the same
    // frame.
    if (mExitDuringPostUpdate) GetOwner()->Exit();
  }
  std::string mName;
  int64_t mUpdateCost;
  int64_t mPostUpdateCost;
  bool mExitDuringPostUpdate = false;
};

// Script side of the frame: every call is recorded and costs 5 ms.
int Record(lua_State* L) {
  // luaL_checkstring raises a Lua error unless the first argument is a string.
  gCalls.push_back(std::string("script ") + luaL_checkstring(L, 1));
  gClock += 5;
  return 0;
}

class EngineFrameTest : public ::testing::Test {
 protected:
  // The clock is reset before the timer is installed, so the first frame is measured from 0; the
  // managers are added AssetManager then Input, and the Lua globals are the hooks the frame calls.
  void SetUp() override {
    RegisterStandardComponentTypes();
    gCalls.clear();
    gClock = 0;
    const char* argv[] = {"nimbic"};
    mEngine = std::make_unique<Engine>(1, argv);
    mEngine->SetFrameTimer(std::make_unique<TimeBasedFRC>(&TestClock, 1000));
    auto first = std::make_unique<Recorder>("AssetManager", 1, 10);
    auto second = std::make_unique<Recorder>("Input", 2, 20);
    // Raw pointers are taken before ownership moves into the engine so tests can change costs
    // later.
    mFirst = first.get();
    mSecond = second.get();
    mEngine->AddManager("AssetManager", std::move(first));
    mEngine->AddManager("Input", std::move(second));
    lua_State* L = mEngine->GetScripting().GetState();
    lua_register(L, "record", &Record);
    mEngine->GetScripting().RunString(
        "function GlobalLogicUpdate() record('GlobalLogicUpdate') end "
        "_G['$game_object_updates$'] = { function() record('object update') end } "
        "_G['$update_functions$'] = { function() record('update function') end } "
        "function CleanUpDeletedObjects() record('CleanUpDeletedObjects') end");
  }

  std::unique_ptr<Engine> mEngine;
  Recorder* mFirst = nullptr;
  Recorder* mSecond = nullptr;
};

TEST_F(EngineFrameTest, FrameRunsUpdatesThenScriptsThenPostUpdatesInCreationOrder) {
  mEngine->RunFrame();
  EXPECT_EQ(gCalls, (std::vector<std::string>{
                        "Update AssetManager", "Update Input", "script GlobalLogicUpdate", "script object update",
                        "script update function", "script CleanUpDeletedObjects", "PostUpdate AssetManager",
                        "PostUpdate Input"}));
}

// Per frame: updates 1+2=3 ms, four script calls of 5 ms =20 ms, post-updates 10+20=30 ms, 53 ms
// in all. Nothing is published for ten frames; after the eleventh the window is 0.530 s, and each
// manager's figure is eleven frames of its cost: AssetManager 11×0.011, Input 11×0.022, Scripting
// 11×0.020. Index 3 is past the end and gives 0 with an empty name.
TEST_F(EngineFrameTest, SnapshotIsPublishedAfterHalfASecondOfTrueTime) {
  std::string name = "unset";
  // Each frame costs 3 ms of updates, 20 ms of scripts and 30 ms of post-updates: 53 ms.
  for (int frame = 1; frame <= 10; ++frame) {
    mEngine->RunFrame();
    EXPECT_EQ(mEngine->GetManagerTiming(0, name), 0.0f) << "frame " << frame;
  }
  EXPECT_EQ(mEngine->GetTimingWindowLength(), 0.0f);
  mEngine->RunFrame();  // the true time of frames 2..11 reaches 0.53 s
  EXPECT_NEAR(mEngine->GetTimingWindowLength(), 0.530f, 1e-4f);
  EXPECT_NEAR(mEngine->GetManagerTiming(0, name), 11 * 0.011f, 1e-4f);
  EXPECT_EQ(name, "AssetManager");
  EXPECT_NEAR(mEngine->GetManagerTiming(1, name), 11 * 0.022f, 1e-4f);
  EXPECT_EQ(name, "Input");
  EXPECT_NEAR(mEngine->GetManagerTiming(2, name), 11 * 0.020f, 1e-4f);
  EXPECT_EQ(name, "Scripting");
  EXPECT_EQ(mEngine->GetManagerTiming(3, name), 0.0f);
  EXPECT_EQ(name, "");
}

// At scale 0 the frame still takes 0.053 s of true time but adds no game time; at scale 2 game
// time is 2×0.053=0.106 s, while FPS follows true time, 1/0.053≈18.87.
TEST_F(EngineFrameTest, SpeedScaleScalesGameTimeButNotTrueTime) {
  mEngine->RunFrame();
  mEngine->SetSpeedScale(0.0f);
  mEngine->RunFrame();
  EXPECT_NEAR(mEngine->GetTrueFrameTime(), 0.053f, 1e-5f);
  EXPECT_EQ(mEngine->GetFrameTime(), 0.0f);
  EXPECT_EQ(mEngine->GetTotalTime(), 0.0f);
  mEngine->SetSpeedScale(2.0f);
  mEngine->RunFrame();
  EXPECT_NEAR(mEngine->GetFrameTime(), 0.106f, 1e-5f);
  EXPECT_NEAR(mEngine->GetTotalTime(), 0.106f, 1e-5f);
  EXPECT_NEAR(mEngine->GetFPS(), 1.0f / 0.053f, 1e-2f);
}

// All costs and Lua hooks are removed so only the 17 ms step moves the clock, and a new timer
// starts from the current reading. 200000×0.017=3400 s, and the tolerance is 1e-4 of that, 0.34 s.
TEST_F(EngineFrameTest, TotalTimeDoesNotDriftOverManySmallSteps) {
  // The list is cleared every frame, so this room covers one frame's entries.
  gCalls.reserve(8);
  mFirst->mUpdateCost = 0;
  mSecond->mUpdateCost = 0;
  mFirst->mPostUpdateCost = 0;
  mSecond->mPostUpdateCost = 0;
  mEngine->GetScripting().RunString("GlobalLogicUpdate = nil CleanUpDeletedObjects = nil "
                                    "_G['$game_object_updates$'] = nil _G['$update_functions$'] = nil");
  mEngine->SetFrameTimer(std::make_unique<TimeBasedFRC>(&TestClock, 1000));
  const int frames = 200000;  // a little over an hour at 17 ms a frame
  for (int i = 0; i < frames; ++i) {
    gClock += 17;
    mEngine->RunFrame();
    gCalls.clear();
  }
  EXPECT_NEAR(mEngine->GetTotalTime(), frames * 0.017, frames * 0.017 * 1e-4);
}

// Run loops until the engine stops; AssetManager's PostUpdate asks to exit, yet Input's PostUpdate
// is still the last call made.
TEST_F(EngineFrameTest, ExitDuringAFrameStillCompletesItsPostUpdates) {
  mFirst->mExitDuringPostUpdate = true;
  mEngine->Run();
  EXPECT_FALSE(mEngine->IsRunning());
  ASSERT_FALSE(gCalls.empty());
  EXPECT_EQ(gCalls.back(), "PostUpdate Input");
}

// This engine gets no frame timer and no Lua hooks, so a frame is just Update and PostUpdate, and
// no timing is published.
TEST_F(EngineFrameTest, WithoutAFrameTimerTheFrameStillRuns) {
  const char* argv[] = {"nimbic"};
  mEngine.reset();
  Engine engine(1, argv);
  auto recorder = std::make_unique<Recorder>("Window", 0, 0);
  engine.AddManager("Window", std::move(recorder));
  gCalls.clear();
  engine.RunFrame();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Update Window", "PostUpdate Window"}));
  std::string name;
  EXPECT_EQ(engine.GetManagerTiming(0, name), 0.0f);
}

struct CommandLineCase {
  std::vector<const char*> argv;
  std::string scriptText;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Only tokens after the first exact -script are joined, each followed by a space; argv[0] is
// skipped, and -script as the last token gives empty text.
TEST_P(CommandLineTest, TokensAfterTheFirstScriptFlagFormTheScriptText) {
  const CommandLineCase& c = GetParam();
  Engine engine(static_cast<int>(c.argv.size()), c.argv.data());
  EXPECT_EQ(engine.GetScriptText(), c.scriptText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(CommandLineCase{{"nimbic", "-script", "Foo()", "-script", "x"}, "Foo() -script x "},
                      CommandLineCase{{"nimbic"}, ""}, CommandLineCase{{"nimbic", "Foo()", "x"}, ""},
                      CommandLineCase{{"nimbic", "-scripts", "Foo()"}, ""},
                      CommandLineCase{{"-script", "Foo()"}, ""} /* the program token is never scanned */,
                      CommandLineCase{{"nimbic", "-window", "-script"}, ""},
                      CommandLineCase{{"nimbic", "-script", "print('a')", "print('b')"}, "print('a') print('b') "}));

}  // namespace
}  // namespace Nimbic
