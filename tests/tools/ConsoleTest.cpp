// The console on the real debug UI: its size, the log lines it shows, commands typed into its
// field and run as script text, the history, and its log listener's lifetime.
#include <gtest/gtest.h>

#include <algorithm>

#include "ToolsEngine.h"
#include "engine/Log.h"

namespace Nimbic::testing {
namespace {

// Index 0 is the newest line, so this copies the newest count lines in order. It stops at the
// console's line count, so asking for more returns fewer.
std::vector<std::string> Newest(const Console& console, std::size_t count) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count && i < console.Lines().Count(); ++i) lines.push_back(console.Lines().Text(i));
  return lines;
}

TEST(ConsoleSizeTest, TheLineCountFollowsTheBackBufferHeight) {
  // Heights 169 and 0 both give one line, so the count never drops below one. Taller back buffers
  // give more lines: 600 gives 15, 1000 gives 28.
  const std::pair<unsigned, std::size_t> cases[] = {{600, 15}, {1000, 28}, {200, 2}, {169, 1}, {0, 1}};
  for (const auto& [height, lines] : cases) {
    ToolsEngine tools(true, height);
    tools.Start();
    EXPECT_EQ(tools.console->Lines().Count(), lines) << height;
    // Lines "Output<n>", a separator and the command field.
    EXPECT_EQ(tools.debugUI->Bars().Find("Console")->Items().size(), lines + 2) << height;
  }
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tools.Start();
    // Every case starts with the debug display on. The quiet-message case presses F6 again to turn
    // it off.
    tools.PressF6();
  }
  TweakItem& CommandField() { return *tools.debugUI->Bars().Find("Console")->Find("Command"); }
  std::string ShownCommand() {
    // Read refreshes the item from the console's stored command before formatting, so the result
    // reflects what the console holds, not an earlier copy.
    CommandField().Read();
    return CommandField().value.Format();
  }
  // Types into the focused field and presses Enter, as a user does.
  void Enter(const char* command) {
    // The text arrives in one frame. Return is then sent both as an SDL key event and in the
    // input's pressed set, released and cleared. The remaining frames let the field be refocused
    // before the next command.
    tools.SendText(command);
    tools.Frame();
    tools.SendKey(SDL_SCANCODE_RETURN, true);
    tools.input->pressed.insert(Console::kEnterKey);
    tools.Frame();
    tools.SendKey(SDL_SCANCODE_RETURN, false);
    tools.input->pressed.clear();
    tools.Frame();
    tools.Frame();  // the refocusing click waits a frame, then presses and releases
    tools.Frame();
  }
  void Open() {
    tools.input->triggered.insert(Console::kToggleKey);
    // Four frames give the console time to show and its field time to take focus; the history test
    // asserts both before typing.
    for (int i = 0; i < 4; ++i) tools.Frame();
  }

  ToolsEngine tools{true};
};

TEST_F(ConsoleTest, ALogMessageOpensTheConsoleAndAddsItsNonEmptyPiecesNewestFirst) {
  EXPECT_FALSE(tools.console->IsVisible());
  // Only two pieces are non-empty. The tab widens to spaces, and the empty pieces between and
  // after the newlines add nothing, so the third newest line is one that was already blank.
  Log(LogAlways, "first\tcolumn\n\nsecond\n");
  EXPECT_TRUE(tools.console->IsVisible());
  EXPECT_TRUE(tools.debugUI->Bars().Find("Console")->Properties().visible);
  EXPECT_EQ(Newest(*tools.console, 3), (std::vector<std::string>{"second", "first        column", ""}));
}

TEST_F(ConsoleTest, AMessageWhileDebugDisplayIsOffAddsLinesButLeavesTheConsoleHidden) {
  tools.PressF6();
  Log(LogAlways, "quiet");
  EXPECT_FALSE(tools.console->IsVisible());
  EXPECT_FALSE(tools.debugUI->Bars().Find("Console")->Properties().visible);
  EXPECT_EQ(Newest(*tools.console, 1), std::vector<std::string>{"quiet"});
}

TEST_F(ConsoleTest, ATypedCommandRunsIsShownAndEntersTheHistoryOnce) {
  Open();
  ASSERT_TRUE(tools.console->IsVisible());
  ASSERT_TRUE(tools.debugUI->Presenter()->IsTextFieldActive());
  Enter("ScriptEngine:Print(tostring(1))");
  EXPECT_EQ(Newest(*tools.console, 2), (std::vector<std::string>{"1", "ScriptEngine:Print(tostring(1))"}));
  EXPECT_EQ(tools.console->History(), std::vector<std::string>{"ScriptEngine:Print(tostring(1))"});
  EXPECT_EQ(ShownCommand(), "");

  // The same command again leaves the history unchanged. A failing command still enters it, and
  // its error line begins "Lua: ".
  Enter("ScriptEngine:Print(tostring(1))");
  EXPECT_EQ(tools.console->History().size(), 1u);
  Enter("x = (");
  EXPECT_EQ(tools.console->History().size(), 2u);
  const std::vector<std::string> newest = Newest(*tools.console, 6);
  // rfind with position 0 matches only at the start, so this is a prefix test.
  EXPECT_TRUE(std::any_of(newest.begin(), newest.end(), [](const std::string& l) { return l.rfind("Lua: ", 0) == 0; }));
}

TEST_F(ConsoleTest, DownAndUpWalkTheHistoryAndWrapAround) {
  Open();
  for (const char* command : {"a = 1", "b = 2", "c = 3"}) Enter(command);
  ASSERT_EQ(tools.console->History().size(), 3u);
  // From a fresh field, Down shows the newest command, Up then the oldest, and Down the newest
  // again: the walk wraps at both ends.
  tools.input->triggered.insert(Console::kDownKey);
  tools.Frame();
  EXPECT_EQ(ShownCommand(), "c = 3");
  tools.input->triggered.insert(Console::kUpKey);
  tools.Frame();
  EXPECT_EQ(ShownCommand(), "a = 1");
  tools.input->triggered.insert(Console::kDownKey);
  tools.Frame();
  EXPECT_EQ(ShownCommand(), "c = 3");
}

TEST_F(ConsoleTest, TheGraveAccentNeverReachesTheStoredCommand) {
  TweakItem& field = CommandField();
  // An empty write keeps the previously stored text, so the cases depend on their order.
  const std::pair<const char*, const char*> cases[] = {{"`", ""}, {"abc`", "abc"}, {"", "abc"}, {"d", "d"}};
  for (const auto& [typed, stored] : cases) {
    field.value.As<std::string>() = typed;
    field.Write();
    EXPECT_EQ(ShownCommand(), stored) << typed;
  }
}

TEST_F(ConsoleTest, TheGraveAccentKeyTogglesTheConsoleAndPausesGameInput) {
  tools.input->triggered.insert(Console::kToggleKey);
  tools.Frame();
  EXPECT_TRUE(tools.console->IsVisible());
  // Opening the console pauses game input under the toggle key.
  EXPECT_EQ(tools.input->pauses, std::vector<int>{Console::kToggleKey});
  tools.input->triggered.insert(Console::kToggleKey);
  tools.Frame();
  EXPECT_FALSE(tools.console->IsVisible());
}

TEST_F(ConsoleTest, AnExternalResizeRebuildsTheBarWithTheNewLineCount) {
  // Setting the flag stands in for a window resized from outside. One frame rebuilds the bar, with
  // 1000 giving 28 lines plus 2 items, as in the size table.
  tools.graphics->height = 1000;
  tools.window->resized = true;
  tools.Frame();
  EXPECT_EQ(tools.console->Lines().Count(), 28u);
  EXPECT_EQ(tools.debugUI->Bars().Find("Console")->Items().size(), 30u);
}

TEST(ConsoleSizeTest, AConsoleOfAThousandFullLinesIsDrawn) {
  // More vertices than 16-bit indices reach: the frame must be split, not refused.
  ToolsEngine tools(true, 2 * (1000 * 15 + 70));
  tools.Start();
  tools.PressF6();
  for (int i = 0; i < 1000; ++i) Log(LogAlways, "a full line of console output, number %04d", i);
  tools.Frame();
  EXPECT_EQ(tools.console->Lines().Count(), 1000u);
  // All thousand lines still go out in one drawn bar.
  EXPECT_EQ(tools.debugUI->Presenter()->DrawnBarCount(), 1);
}

TEST(ConsoleLifetimeTest, MessagesAfterTheConsoleIsGoneDoNotReachIt) {
  ToolsEngine tools(true);
  tools.Start();
  std::vector<std::string> seen;
  // This listener outlives the console's own, so it shows that logging itself keeps working after
  // shutdown.
  AddLogListener([](const char* m, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(m); }, &seen);
  tools.engine.reset();  // the console goes first; earlier managers may still log as they shut down
  Log(LogAlways, "after shutdown");
  EXPECT_EQ(seen.back(), "after shutdown");
}

}  // namespace
}  // namespace Nimbic::testing
