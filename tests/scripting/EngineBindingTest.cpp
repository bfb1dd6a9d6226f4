// The engine's own script interface (Engine, Object, Component) and the essentials scripts of the
// bundled game, run by a real Engine in game/bin.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
}

#include <chrono>
#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypeRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "../support/ScriptChunks.h"
#include "scripting/Scripting.h"

namespace Nimbic::Testing {
namespace {

// A component scripts can make, to attach to objects.
class ProbeComponent : public Component {
 public:
  // Counts the live components, so tests can check that deleting or collecting one really
  // destroyed it.
  static inline int sLive = 0;
  explicit ProbeComponent(Object* owner) : Component(owner) { ++sLive; }
  ~ProbeComponent() override { --sLive; }
};

// Passed with a count of 1 as the engine's argument list.
const char* const kArguments[] = {"nimbic"};

class EngineBindingTest : public ::testing::Test {
 protected:
  // The slot names are registered before any test runs. 'NoSuchManager' is left unregistered, so
  // the test below can check the unknown-slot case.
  EngineBindingTest() : mEngine(1, kArguments) {
    for (const char* name : {"AssetManager", "Input", "Window", "Graphics"}) ComponentTypeRegistry::Instance().Add(name);
    Scripting& s = mEngine.GetScripting();
    s.BindClass<ProbeComponent, Component>("ProbeComponent");
    s.BindConstructor<ProbeComponent, Object*>("Object* parent_object");
    // sLive is static and outlives each fixture, so it is zeroed for this test.
    ProbeComponent::sLive = 0;
  }

  // The Lua state is the engine's own, so scripts here see Engine and the essentials globals.
  std::string Eval(const std::string& expression) { return EvalChunk(mEngine.GetScripting().GetState(), expression); }
  // "" on success, else the error text.
  std::string Run(const std::string& code) { return RunChunk(mEngine.GetScripting().GetState(), code); }

  Engine mEngine;
};

// True when part appears anywhere in text. Error checks use it so the chunk-name prefix and trace
// lines can vary.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The Engine global is tied to the registry entry MainEngine_ref. Exit and Quit each stop a
// started engine, so Start runs again before Quit.
TEST_F(EngineBindingTest, EngineMethodsReachTheEngine) {
  EXPECT_EQ(Eval("getmetatable(Engine) == debug.getregistry().MainEngine_ref"), "true");
  for (const char* getter : {"GetFPS", "GetFrameTime", "GetTrueFrameTime", "GetTotalTime"}) {
    EXPECT_EQ(Eval(std::string("type(Engine:") + getter + "())"), "number") << getter;
  }
  EXPECT_EQ(Run("Engine:SetSpeedScale(0.5) Engine:Break()"), "");
  mEngine.Start();
  ASSERT_TRUE(mEngine.IsRunning());
  EXPECT_EQ(Run("Engine:Exit()"), "");
  EXPECT_FALSE(mEngine.IsRunning());
  mEngine.Start();
  EXPECT_EQ(Run("Engine:Quit()"), "");
  EXPECT_FALSE(mEngine.IsRunning());
  EXPECT_TRUE(Contains(Run("Engine.Exit()"), "MainEngine:Exit called with '.'; use ':'"));
  EXPECT_TRUE(Contains(Run("Engine:SetSpeedScale()"), "invalid number of arguments to 'SetSpeedScale' (got 0, expected 1)"));
}

TEST_F(EngineBindingTest, SleepRefusesNegativeAndAbsurdDurations) {
  // -1 wraps to the largest unsigned value, which the callee refuses like any absurd duration.
  EXPECT_TRUE(Contains(Run("Engine:Sleep(-1)"),
                       "bad argument #1 to 'Sleep' ([unsigned int] number of milliseconds from 0 to 10000 expected)"));
  EXPECT_TRUE(Contains(Run("Engine:Sleep(0/0)"), "([unsigned int] number expected, got nan)"));
  // The timer starts before the refused huge Sleep, so the 5-second upper bound shows the refusal
  // returned at once. Only Sleep(20) contributes the 0.02-second lower bound.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Contains(Run("Engine:Sleep(4294967295)"),
                       "bad argument #1 to 'Sleep' ([unsigned int] number of milliseconds from 0 to 10000 expected)"));
  EXPECT_EQ(Run("Engine:Sleep(20)"), "");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 0.02);
  EXPECT_LT(seconds, 5.0);
  // Native callers are refused too, with a log line instead of a script error.
  mEngine.Sleep(4000000000u);
}

// Get on an empty slot still returns a Component reference and not nil. Adding a component under
// an unregistered slot name does nothing and raises no error.
TEST_F(EngineBindingTest, ObjectsHoldComponentsBySlot) {
  Run("o = Object() p = ProbeComponent(o)");
  EXPECT_EQ(Eval("o:Has('Graphics')"), "false");
  EXPECT_EQ(Eval("getmetatable(o:Get('Graphics')) == debug.getregistry().Component_ref"), "true");
  EXPECT_EQ(Run("o:AddComponent(p, 'Graphics')"), "");
  EXPECT_EQ(Eval("o:Has('Graphics')"), "true");
  EXPECT_EQ(Eval("o:Has('NoSuchManager')"), "false");
  EXPECT_EQ(Run("o:AddComponent(p, 'NoSuchManager')"), "");
  EXPECT_EQ(Eval("o:Has('NoSuchManager')"), "false");
  // With '.', 'Graphics' is taken as the object, which leaves Has with 0 arguments.
  EXPECT_TRUE(Contains(Run("o.Has('Graphics')"), "invalid number of arguments to 'Has' (got 0, expected 1)"));
  EXPECT_TRUE(Contains(Run("o:AddComponent(o, 'Graphics')"), "(Component expected, got Object object)"));
  EXPECT_TRUE(Contains(Run("o:AddComponent(Engine, 'Graphics')"), "(Component expected, got MainEngine object)"));
  // Deleting the component empties its slot; the object does not delete it.
  Run("delete(p)");
  EXPECT_EQ(ProbeComponent::sLive, 0);
  EXPECT_EQ(Eval("o:Has('Graphics')"), "false");
  Run("delete(o)");
  EXPECT_TRUE(Contains(Run("o:Has('Graphics')"), "class has been deleted, unable to access class members"));
  EXPECT_TRUE(Contains(Run("delete(Engine)"), "unable to delete userdata type 'MainEngine', no gc event found (multiple delete?)"));
}

// Deletion is deferred. Right after Delete, IsDeleted is still false, the 'watch' update also sees
// false during the next frame, and the object is gone once that frame ends. Its attached
// ProbeComponent is destroyed with it.
TEST_F(EngineBindingTest, GameObjectsUpdateEveryFrameAndAreDestroyedAfterTheFrame) {
  ASSERT_EQ(Run("g = GameObject('probe') g.frames = 0 "
                "function g:Update() self.frames = self.frames + 1 end "
                "g:AddComponent(ProbeComponent(g.object), 'Graphics') "
                "seen = nil "
                "AddUpdateFunction('watch', function() seen = g:IsDeleted() end)"),
            "");
  EXPECT_EQ(ProbeComponent::sLive, 1);
  mEngine.RunFrame();
  mEngine.RunFrame();
  EXPECT_EQ(Eval("g.frames"), "2");
  // FrameCount matches the two RunFrame calls because every fixture builds a fresh Engine.
  EXPECT_EQ(Eval("FrameCount"), "2");
  Run("g:Delete()");
  EXPECT_EQ(Eval("g:IsDeleted()"), "false");
  mEngine.RunFrame();
  EXPECT_EQ(Eval("g.frames"), "2") << "a deleted game object is not updated";
  EXPECT_EQ(Eval("seen"), "false") << "destroyed only after every update of the frame";
  EXPECT_EQ(Eval("g:IsDeleted()"), "true");
  EXPECT_EQ(ProbeComponent::sLive, 0) << "its components are deleted with it";
  // Removes the watch so that it no longer runs on later frames.
  Run("RemoveUpdateFunction('watch')");
}

// A reference handed out by Object:Get outlives its component only as a dead handle: every use is a
// script error naming the component's class, never a read of the freed component.
TEST_F(EngineBindingTest, StaleComponentReferencesRaiseInsteadOfReadingFreedMemory) {
  struct Case {
    const char* name;
    const char* destroy;  // how the component dies while the script keeps `ref`
  };
  // Both cases share one engine. The last Run of each pass deletes and releases everything so that
  // the next pass starts from sLive 0.
  for (const Case& c : {Case{"deleted", "delete(p)"}, Case{"collected", "p = nil collectgarbage() collectgarbage()"}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run("o = Object() p = ProbeComponent(o) o:AddComponent(p, 'Graphics') "
                  "ref = o:Get('Graphics') o2 = Object() o2:AddComponent(ref, 'Input')"),
              "");
    EXPECT_EQ(Eval("o2:Has('Input')"), "true") << "a live reference is usable";
    ASSERT_EQ(Run(c.destroy), "");
    ASSERT_EQ(ProbeComponent::sLive, 0);
    EXPECT_EQ(Eval("o:Has('Graphics')"), "false");
    EXPECT_EQ(Eval("o2:Has('Input')"), "false") << "every slot holding it was emptied";
    // A new component may take the freed memory and the freed handle slot: the old reference stays dead.
    ASSERT_EQ(Run("q = ProbeComponent(o) o:AddComponent(q, 'Graphics') fresh = o:Get('Graphics')"), "");
    EXPECT_TRUE(Contains(Run("o2:AddComponent(ref, 'Input')"),
                         "bad argument #1 to 'AddComponent' (ProbeComponent has been deleted)"));
    EXPECT_EQ(Eval("o2:Has('Input')"), "false");
    EXPECT_TRUE(Contains(Run("ref:Anything()"), "ProbeComponent has been deleted (Anything)"));
    EXPECT_TRUE(Contains(Run("ref.field = 1"), "ProbeComponent has been deleted (field)"));
    EXPECT_EQ(Run("o2:AddComponent(fresh, 'Input')"), "");
    EXPECT_EQ(Eval("o2:Has('Input')"), "true");
    Run("delete(q) delete(o) delete(o2) ref = nil fresh = nil collectgarbage()");
  }
}

TEST_F(EngineBindingTest, ASecondDeleteNamesWhereTheFirstHappened) {
  Run("o = Object()\ndelete(o)");
  const std::string error = Run("delete(o)");
  EXPECT_TRUE(Contains(error, "unable to delete userdata type 'unknown', no gc event found (multiple delete?)\n"
                              "first deleted here:"))
      << error;
  EXPECT_TRUE(Contains(error, "test\"]:2:")) << error;
}

// With STRICT_GLOBALS set, reading an undefined global raises an error while bound globals such as
// Object still resolve. The rawget shows that the failed read stored nothing in _G.
TEST_F(EngineBindingTest, StrictGlobalsKeepBoundFunctionsVisible) {
  EXPECT_EQ(Eval("type(delete)"), "function");
  EXPECT_EQ(Eval("type(ScriptEngine)"), "userdata");
  EXPECT_EQ(Run("STRICT_GLOBALS = true"), "");
  EXPECT_TRUE(Contains(Run("local function read() return undefinedThing end read()"), "read of undefined global 'undefinedThing'"));
  EXPECT_EQ(Eval("rawget(_G, 'undefinedThing') == nil and type(Object)"), "table");
  Run("STRICT_GLOBALS = false");
  EXPECT_EQ(Run("local function read() return undefinedThing end read()"), "");
}

// OnDelete runs once for an explicit delete and once for a collection of a dropped destructable,
// so count goes 1 and then 2. A deleted table then refuses reads.
TEST_F(EngineBindingTest, DestructableScriptObjectsRunTheirOnDeleteOnce) {
  Run("count = 0 "
      "Thing = Class() function Thing:OnDelete() count = count + 1 end "
      "t = MakeDestructable(Thing()) "
      "delete(t)");
  EXPECT_EQ(Eval("count"), "1");
  EXPECT_TRUE(Contains(Eval("t.anything"), "class has been deleted"));
  Run("u = MakeDestructable(Thing()) u = nil collectgarbage()");
  EXPECT_EQ(Eval("count"), "2");
}

}  // namespace
}  // namespace Nimbic::Testing
