/*
 * Checks the global log: messages are formatted and sent to listeners, held while there is none,
 * filtered by a once-only memory, written to a log file one line each, and checked calls are
 * reported. ResetLogForTesting in both SetUp and TearDown stops listeners, files and remembered
 * texts leaking between tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/LogFile.h"
#include "engine/OnceOnlyFilter.h"

namespace Nimbic {
namespace {

std::vector<std::string> gReceived;

// A listener receives each message text; the user pointer is unused here.
void Collect(const char* message, void*) { gReceived.emplace_back(message); }

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogForTesting();
    gReceived.clear();
  }
  void TearDown() override { ResetLogForTesting(); }
};

// Shown: the first once, both always, three in all; the second once is a repeat, and the last
// follows texts already shown.
TEST_F(LogTest, OnceOnlyModeShowsEachTextOnceAndAlwaysModeRepeats) {
  AddLogListener(&Collect, nullptr);
  Log(LogOnce, "x");
  Log(LogOnce, "x");
  Log(LogAlways, "x");
  Log(LogAlways, "x");
  Log(LogOnce, "x");
  EXPECT_EQ(gReceived, (std::vector<std::string>{"x", "x", "x"}));
}

// Texts logged in always mode are remembered too, so the once copy is dropped.
TEST_F(LogTest, AlwaysModeTextSuppressesALaterOnceOnlyCopy) {
  AddLogListener(&Collect, nullptr);
  Log(LogAlways, "y");
  Log(LogOnce, "y");
  EXPECT_EQ(gReceived, (std::vector<std::string>{"y"}));
}

// Messages logged with no listener are queued and delivered newest first.
TEST_F(LogTest, MessagesBeforeTheFirstListenerArriveNewestFirst) {
  Log(LogAlways, "first");
  Log(LogAlways, "second");
  Log(LogAlways, "third");
  AddLogListener(&Collect, nullptr);
  DeliverPendingLogMessages();
  EXPECT_EQ(gReceived, (std::vector<std::string>{"third", "second", "first"}));
}

// Without an explicit delivery call, the queue is flushed before the next message.
TEST_F(LogTest, PendingMessagesAreDeliveredBeforeTheNextMessage) {
  Log(LogAlways, "early");
  AddLogListener(&Collect, nullptr);
  Log(LogAlways, "late");
  EXPECT_EQ(gReceived, (std::vector<std::string>{"early", "late"}));
}

// Only texts starting "Lua:" are filtered once-only; the %s and %d arrive unchanged, so the text
// is not used as a format.
TEST_F(LogTest, ScriptPrintRouteIsOnceOnlyOnlyForLuaTexts) {
  AddLogListener(&Collect, nullptr);
  LogScriptText("Lua: broken 100%s", nullptr);
  LogScriptText("Lua: broken 100%s", nullptr);
  LogScriptText("hello %d", nullptr);
  LogScriptText("hello %d", nullptr);
  EXPECT_EQ(gReceived, (std::vector<std::string>{"Lua: broken 100%s", "hello %d", "hello %d"}));
}

// Both routes cut at 4095 characters: the formatted text and LogText, whose extra "b" falls past
// the cut.
TEST_F(LogTest, LongMessagesAreCutTo4095Characters) {
  AddLogListener(&Collect, nullptr);
  const std::string text(5000, 'a');
  Log(LogAlways, "%s", text.c_str());
  LogText(LogAlways, text + "b");
  ASSERT_EQ(gReceived.size(), 2u);
  EXPECT_EQ(gReceived[0], std::string(4095, 'a'));
  EXPECT_EQ(gReceived[1], std::string(4095, 'a'));
}

// The report shows only the file name after the last slash or backslash, the line, a name for the
// code, and the call cut to 68 characters plus "...", ended by a blank line.
TEST_F(LogTest, CheckedCallReportShowsTheFirst68CharactersOfTheCall) {
  AddLogListener(&Collect, nullptr);
  const std::string call(100, 'c');
  ReportCheckedCall(static_cast<long>(0x8876086Cu), "C:\\engine\\graphics\\Graphics.cpp", 42, call.c_str());
  ASSERT_EQ(gReceived.size(), 1u);
  EXPECT_EQ(gReceived[0], "*ERROR: Invalid call.\n  File: Graphics.cpp\n  Line: 42\n  Code: D3DERR_INVALIDCALL\n  Call: " +
                              std::string(68, 'c') + "...\n\n");
  // A new place: the first of these is reported, the identical second is not, making two.
  ReportCheckedCall(static_cast<long>(0x8876086Cu), "src/gfx/GLDevice.cpp", 42, call.c_str());
  ReportCheckedCall(static_cast<long>(0x8876086Cu), "src/gfx/GLDevice.cpp", 42, call.c_str());
  EXPECT_EQ(gReceived.size(), 2u) << "the same failure at the same place is reported once";
}

// Flushing first makes the written bytes readable; rewind reads from the start.
std::string FileText(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Each message ends in exactly one line feed: one is added if missing, extra trailing ones are
// dropped, inner ones stay, and an empty message is a blank line. LogText is not formatted, and
// the checked-call report ends with one line feed here.
TEST_F(LogTest, TheLogFileGetsOneLineForEachMessage) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SetLogFile(file);
  Log(LogAlways, "ends in a line feed\n");
  Log(LogAlways, "has none");
  Log(LogAlways, "ends in a blank line\n\n");
  Log(LogAlways, "spans\ntwo lines\n");
  Log(LogAlways, "%s", "");
  LogText(LogAlways, "100% as given\n");
  ReportCheckedCall(static_cast<long>(0x8876086Cu), "GLDevice.cpp", 7, "Draw()");
  EXPECT_EQ(FileText(file),
            "ends in a line feed\nhas none\nends in a blank line\nspans\ntwo lines\n\n100% as given\n"
            "*ERROR: Invalid call.\n  File: GLDevice.cpp\n  Line: 7\n  Code: D3DERR_INVALIDCALL\n  Call: Draw()...\n");
  SetLogFile(nullptr);
  std::fclose(file);
}

// Debug text is dropped with no log file, and is otherwise written to the file each time, with no
// repeat filter, and never to stderr or listeners.
TEST_F(LogTest, DebugTextGoesOnlyToTheLogFile) {
  AddLogListener(&Collect, nullptr);
  LogDebugText("no file: dropped\n");
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SetLogFile(file);
  ::testing::internal::CaptureStderr();
  LogDebugText("library chatter\n");
  LogDebugText("library chatter\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(gReceived.empty());
  EXPECT_EQ(FileText(file), "library chatter\nlibrary chatter\n");
  SetLogFile(nullptr);
  std::fclose(file);
}

// With capacity 3, a thousand distinct texts leave only the newest three, 997 to 999; remembering
// one already held evicts nothing.
TEST(OnceOnlyFilterTest, ForgetsTheOldestTextBeyondItsCapacity) {
  OnceOnlyFilter filter(3);
  for (int i = 0; i < 1000; ++i) filter.Remember("frame " + std::to_string(i));
  EXPECT_EQ(filter.Size(), 3u);
  EXPECT_TRUE(filter.Contains("frame 999"));
  EXPECT_FALSE(filter.Contains("frame 996"));
  filter.Remember("frame 999");
  EXPECT_TRUE(filter.Contains("frame 997")) << "remembering a known text evicts nothing";
}

}  // namespace
}  // namespace Nimbic
