/*
 * Tests Scripting, a Lua state wrapper that reports errors as text through a callback. Each test
 * gets a fresh Scripting whose reports go to gReports, and Global evaluates an expression in its
 * state through a test helper and returns the result as text. The tests cover reports for load and
 * runtime errors, tracebacks, calls of globals that are not functions, and walks over a table of
 * functions with CallAllInGlobal. They also cover stopping such a walk from inside Lua and the
 * remembered list of run files.
 */
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
}

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/ScriptChunks.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Filled by Capture for every report and cleared before each test.
std::vector<std::string> gReports;
void Capture(const char* text, void*) { gReports.emplace_back(text); }

// A C function exposed to Lua as "stop"; it reaches the wrapper through FromState and returns no
// Lua values.
int StopTraversal(lua_State* L) {
  Scripting::FromState(L)->StopCallAllInGlobal();
  return 0;
}

class ScriptingTest : public ::testing::Test {
 protected:
  void SetUp() override { gReports.clear(); }

  // gtest builds a new fixture per test, so each test starts with a fresh Lua state.
  Scripting mScripting{nullptr, &Capture, "../assets/scripts/"};

  // Lets tests read back what scripts set in the Lua state.
  std::string Global(const char* expression) { return Testing::EvalChunk(mScripting.GetState(), expression); }
};

TEST_F(ScriptingTest, MissingFileIsReportedOnceAndTheNextOperationRuns) {
  gReports.clear();
  // The missing file is reported once, and the RunString after it still runs in the same state.
  mScripting.RunFile("../assets/scripts/DoesNotExist.lua");
  mScripting.RunString("ran = 'yes'");
  ASSERT_EQ(gReports.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix check.
  EXPECT_EQ(gReports[0].rfind("Lua: cannot open ../assets/scripts/DoesNotExist.lua", 0), 0u) << gReports[0];
  EXPECT_EQ(Global("ran"), "yes");
}

TEST_F(ScriptingTest, ErrorsAreReportedAsLuaTexts) {
  struct Case {
    const char* code;
    const char* expectedStart;
  };
  // A syntax error, a string error with its position, non-string error objects reported by type,
  // and level 0 which drops the position.
  const Case cases[] = {
      {"x = = 1", "Lua: [string \"x = = 1\"]:1:"},
      {"error('boom')", "Lua: [string \"error('boom')\"]:1: boom"},
      {"error({})", "Lua: (error object is a table value)"},
      {"error(nil)", "Lua: (error object is a nil value)"},
      {"error(42, 0)", "Lua: 42"},
  };
  for (const Case& c : cases) {
    gReports.clear();
    mScripting.RunString(c.code);
    ASSERT_EQ(gReports.size(), 1u) << c.code;
    EXPECT_EQ(gReports[0].rfind(c.expectedStart, 0), 0u) << c.code << " gave " << gReports[0];
  }
}

TEST_F(ScriptingTest, PerFrameErrorsCarryATracebackEvenWhenDebugIsReplaced) {
  // The script removes the global debug library, yet per-frame calls below still get a traceback.
  mScripting.RunString("function Inner() error('inner failed') end function GlobalLogicUpdate() Inner() end "
                       "function Thrower() error({}) end debug = nil");
  mScripting.CallGlobal("GlobalLogicUpdate");
  ASSERT_EQ(gReports.size(), 1u);
  EXPECT_NE(gReports[0].find("inner failed"), std::string::npos);
  EXPECT_NE(gReports[0].find("stack traceback:"), std::string::npos);
  EXPECT_NE(gReports[0].find("Inner"), std::string::npos);
  mScripting.CallGlobal("Thrower");
  ASSERT_EQ(gReports.size(), 2u);
  // A table error object still gets its type text followed directly by the traceback.
  EXPECT_EQ(gReports[1].rfind("Lua: (error object is a table value)\nstack traceback:", 0), 0u) << gReports[1];
}

// A top-level error of a start script or of the command-line text is reported like a per-frame one.
TEST_F(ScriptingTest, LoadTimeErrorsCarryATraceback) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "nimbic_start_error.lua";
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before RunFile opens it.
  std::ofstream(file) << "local function Setup() error('start failed') end\nSetup()\n";
  mScripting.RunFile(file.string());
  mScripting.RunString("local function FromCommandLine() error('text failed') end FromCommandLine()");
  std::filesystem::remove(file);
  // One report each for the file and the text, in that order.
  ASSERT_EQ(gReports.size(), 2u);
  for (const std::string& report : gReports) {
    EXPECT_EQ(report.rfind("Lua: ", 0), 0u) << report;
    EXPECT_NE(report.find("stack traceback:"), std::string::npos) << report;
  }
  EXPECT_NE(gReports[0].find("start failed"), std::string::npos) << gReports[0];
  EXPECT_NE(gReports[0].find("Setup"), std::string::npos) << gReports[0];
  EXPECT_NE(gReports[1].find("FromCommandLine"), std::string::npos) << gReports[1];
}

TEST_F(ScriptingTest, CallGlobalOfANonFunctionDoesNothing) {
  // A number, a missing global and a missing table are passed to both calls, and none of them is
  // reported.
  mScripting.RunString("Answer = 42");
  mScripting.CallGlobal("Answer");
  mScripting.CallGlobal("NoSuchFunction");
  mScripting.CallAllInGlobal("Answer");
  mScripting.CallAllInGlobal("NoSuchTable");
  EXPECT_TRUE(gReports.empty());
}

TEST_F(ScriptingTest, TraversalSurvivesFunctionsThatChangeTheirTable) {
  // a removes itself and adds z plus 50 more keys, growing the table mid-walk; b and c each remove
  // the other; d raises; e is not a function.
  mScripting.RunString(
      "calls = '' updates = {} "
      "updates.a = function() calls = calls .. 'a' updates.a = nil updates.z = function() calls = calls .. 'z' end "
      "  for i = 1, 50 do updates['new' .. i] = function() end end end "
      "updates.b = function() calls = calls .. 'b' updates.c = nil end "
      "updates.c = function() calls = calls .. 'c' updates.b = nil end "
      "updates.d = function() error('d failed') end "
      "updates.e = 5");
  mScripting.CallAllInGlobal("updates");
  const std::string calls = Global("calls");
  EXPECT_NE(calls.find('a'), std::string::npos);
  // z was added during the first walk and so is not called until the next one.
  EXPECT_EQ(calls.find('z'), std::string::npos) << "functions added during the walk wait for the next walk";
  // Whichever of b and c runs first removes the other, so exactly one of them appears.
  EXPECT_TRUE((calls.find('b') == std::string::npos) != (calls.find('c') == std::string::npos))
      << "an entry removed before its turn is not called: " << calls;
  // Only d's error is reported: the non-function e adds nothing.
  ASSERT_EQ(gReports.size(), 1u);
  EXPECT_NE(gReports[0].find("d failed"), std::string::npos);
  // The second walk calls z.
  mScripting.CallAllInGlobal("updates");
  EXPECT_NE(Global("calls").find('z'), std::string::npos);
}

TEST_F(ScriptingTest, StopCallAllInGlobalEndsTheWalkAfterTheCurrentFunction) {
  lua_register(mScripting.GetState(), "stop", &StopTraversal);
  mScripting.RunString("count = 0 t = {} for i = 1, 10 do t[i] = function() count = count + 1 "
                       "if count == 3 then stop() end end end");
  // The third call runs stop, so count is 3; the next walk runs all ten functions, giving 13.
  mScripting.CallAllInGlobal("t");
  EXPECT_EQ(Global("count"), "3");
  mScripting.CallAllInGlobal("t");
  EXPECT_EQ(Global("count"), "13") << "the next walk starts normally";
}

TEST_F(ScriptingTest, RunFilesAreRemembered) {
  // A file is remembered even when it could not be opened.
  mScripting.RunFile("../assets/scripts/DoesNotExist.lua");
  EXPECT_EQ(mScripting.GetRunFiles().count("../assets/scripts/DoesNotExist.lua"), 1u);
}

}  // namespace
}  // namespace Nimbic
