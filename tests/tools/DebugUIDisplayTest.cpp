// Debug display on and off: F6 toggles it, bars are drawn and window events reach them only
// while it is on, values follow their variables, and a lost device suppresses drawing.
#include <gtest/gtest.h>

#include "ToolsEngine.h"
#include "tools/DebugUICalls.h"

namespace Nimbic::testing {
namespace {

// Each test starts with debug display off. It has a single bar "Edit" at x 100, y 100, 300 wide
// and 200 high, whose line "Text" reads and writes the fixture's string. There is no console.
class DebugUIDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start must run before the bar is added: it registers and initializes every manager.
    tools.Start();
    tools.debugUI->AddBar("Edit");
    tools.debugUI->SetBarProperty("Edit", "position='100 100' size='300 200'");
    DebugUICalls::AddVariableReadWrite(*tools.debugUI, "Edit", "Text", text);
  }
  // The tests read this after a Frame: the number of bars drawn in that frame.
  int Drawn() const { return tools.debugUI->Presenter()->DrawnBarCount(); }

  // Clicks into the text field (first row of the bar), types, and confirms with Enter.
  void TypeIntoField(const char* typed) {
    // x 350 lies inside the bar's horizontal span of 100 to 400 from SetUp. y is the bar's top,
    // 100, plus 26.
    tools.debugUI->ClickEvent(350, 100 + 19 + 7);
    tools.Frame();
    tools.Frame();
    tools.Frame();
    tools.SendText(typed);
    tools.Frame();
    // Enter is sent as a down and then an up event. The Frame after it is where the edited text
    // reaches the bound string.
    tools.SendKey(SDL_SCANCODE_RETURN, true);
    tools.SendKey(SDL_SCANCODE_RETURN, false);
    tools.Frame();
  }

  // false leaves out the console, so Start skips it.
  ToolsEngine tools{false};
  std::string text = "start";
};

TEST_F(DebugUIDisplayTest, F6ShowsTheBarsAndHidesThemAgain) {
  tools.Frame();
  EXPECT_FALSE(tools.debugUI->IsDebugEnabled());
  EXPECT_EQ(Drawn(), 0);
  tools.PressF6();
  EXPECT_TRUE(tools.debugUI->IsDebugEnabled());
  tools.Frame();
  EXPECT_EQ(Drawn(), 1);
  // Hiding the bar drops the count to 0 while debug display stays enabled. Visibility is checked
  // per bar, apart from the F6 state.
  tools.debugUI->SetBarProperty("Edit", "visible=false");
  tools.Frame();
  EXPECT_EQ(Drawn(), 0);
  // The bar is made visible again before the second F6, so only the toggle changes the enabled
  // state.
  tools.debugUI->SetBarProperty("Edit", "visible=true");
  tools.PressF6();
  EXPECT_FALSE(tools.debugUI->IsDebugEnabled());
}

TEST_F(DebugUIDisplayTest, TypingReachesAFieldOnlyWhileDebugDisplayIsOn) {
  // With the display off, the click, the text and Enter all leave the string unchanged.
  TypeIntoField("ignored");
  EXPECT_EQ(text, "start");

  tools.PressF6();
  TypeIntoField("typed");
  // The typed text is appended to the current value "start" rather than replacing it.
  EXPECT_EQ(text, "starttyped");
}

TEST_F(DebugUIDisplayTest, ShownValuesFollowTheirVariablesEveryFrame) {
  tools.PressF6();
  tools.Frame();
  // The item pointer is taken once. The second check shows that the same item's value is read
  // again from the variable in a later frame.
  TweakItem* item = tools.debugUI->Bars().Find("Edit")->Find("Text");
  EXPECT_EQ(item->value.Format(), "start");
  text = "changed";
  tools.Frame();
  EXPECT_EQ(item->value.Format(), "changed");
}

TEST_F(DebugUIDisplayTest, ALostDeviceStopsDrawingButF6StillToggles) {
  // The device is lost before F6. Toggling still works, but nothing is drawn until OnResetDevice.
  // The width then reads 800, the FakeGraphics default.
  tools.debugUI->OnLostDevice();
  tools.PressF6();
  EXPECT_TRUE(tools.debugUI->IsDebugEnabled());
  tools.Frame();
  EXPECT_EQ(Drawn(), 0);
  tools.debugUI->OnResetDevice();
  tools.Frame();
  EXPECT_EQ(Drawn(), 1);
  EXPECT_EQ(tools.debugUI->Bars().GetWindowWidth(), 800);
}

TEST_F(DebugUIDisplayTest, NothingIsDrawnWhileTheWindowIsClosing) {
  tools.PressF6();
  tools.window->exiting = true;
  tools.Frame();
  EXPECT_EQ(Drawn(), 0);
}

// A second DebugUI that initializes takes over hookUser. Destroying it clears the hook, even
// though the first DebugUI still exists.
TEST_F(DebugUIDisplayTest, TheWindowHookGoesWithTheDebugUI) {
  EXPECT_NE(tools.window->hook, nullptr);
  auto second = std::make_unique<DebugUI>();
  second->Initialize();
  EXPECT_EQ(tools.window->hookUser, second.get());
  second.reset();
  EXPECT_EQ(tools.window->hook, nullptr);
}

}  // namespace
}  // namespace Nimbic::testing
