// The debug bars' model without drawing: definition strings, bar and line properties, variables
// of every type bound by pointer or callbacks, buttons and separators, through the debug UI's
// named functions as the other managers call them.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/DebugUICalls.h"
#include "tools/DebugUIManager.h"
#include "tools/TweakDefinition.h"

namespace Nimbic::testing {
namespace {

using Assignments = std::vector<std::pair<std::string, std::string>>;

// Each case gives the text, the expected bar, the expected variable (empty when no '/') and the
// expected assignments in order. Names and values may be quoted with ', " or backquotes, and
// spaces around '=' are ignored. A quoted value keeps its spaces and may be empty, and a bar with
// no assignments still parses.
TEST(TweakDefinitionTest, TargetsAndAssignmentsAreReadWhateverTheSpacing) {
  struct Case {
    const char* text;
    const char* bar;
    const char* variable;
    Assignments assignments;
  };
  const Case cases[] = {
      {"Console  visible = true ", "Console", "", {{"visible", "true"}}},
      {"Console label          = ' ' alpha=210", "Console", "", {{"label", " "}, {"alpha", "210"}}},
      {"Console/Output3 label = ' '", "Console", "Output3", {{"label", " "}}},
      {"'My Bar' size='200 300' color = \"1 2 3\"", "My Bar", "", {{"size", "200 300"}, {"color", "1 2 3"}}},
      {"Bar/'A var' label=`x y`", "Bar", "A var", {{"label", "x y"}}},
      {"Bar label=''", "Bar", "", {{"label", ""}}},
      {"  Bar  ", "Bar", "", {}},
  };
  for (const Case& c : cases) {
    TweakDefinition definition;
    ASSERT_TRUE(TweakDefinition::Parse(c.text, definition)) << c.text;
    EXPECT_EQ(definition.bar, c.bar) << c.text;
    EXPECT_EQ(definition.variable, c.variable) << c.text;
    EXPECT_EQ(definition.assignments, c.assignments) << c.text;
  }
}

TEST(TweakDefinitionTest, TextThatIsNoDefinitionIsRefused) {
  // Parse refuses each of these: blank text, a name without '=', '=' without a value, an unclosed
  // quote, an empty variable after '/', and '=' with no property name before it.
  for (const char* text : {"", "   ", "Bar label", "Bar label =", "Bar label = 'open", "Bar/ =x", "Bar =x"}) {
    TweakDefinition definition;
    EXPECT_FALSE(TweakDefinition::Parse(text, definition)) << "'" << text << "'";
  }
}

class DebugUIModelTest : public ::testing::Test {
 protected:
  // Each test starts with registered functions and one empty, visible bar "Bar".
  void SetUp() override {
    mUI.RegisterFunctions();
    mUI.AddBar("Bar");
  }
  // Dereferences Find's result, so it can be used only while "Bar" exists. The last test uses
  // Bars().Find after RemoveBar.
  TweakBar& Bar() { return *mUI.Bars().Find("Bar"); }
  TweakItem* Item(const std::string& name) { return Bar().Find(name); }

  DebugUI mUI;
};

TEST_F(DebugUIModelTest, TheConsoleDefinitionSetsEveryPropertyItNames) {
  const std::string definition =
      "label          = ' ' movable        = true resizable      = false iconifiable    = false "
      "fontresizable  = false alwaystop      = true size           = '850 300' position       = '0 0' "
      "color          = '0 0 0' alpha          = 210 valueswidth    = 800 visible        = false";
  mUI.SetBarProperty("Bar", definition);
  const TweakBarProperties& p = Bar().Properties();
  EXPECT_EQ(Bar().ShownLabel(), " ");
  EXPECT_TRUE(p.movable);
  EXPECT_FALSE(p.resizable);
  EXPECT_FALSE(p.iconifiable);
  EXPECT_FALSE(p.fontResizable);
  EXPECT_TRUE(p.alwaysTop);
  EXPECT_EQ(p.width, 850);
  EXPECT_EQ(p.height, 300);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.red + p.green + p.blue, 0);
  EXPECT_EQ(p.alpha, 210);
  EXPECT_EQ(p.valuesWidth, 800);
  EXPECT_FALSE(p.visible);

  // The console's own toggling text begins with a space: bar name, one space, then the text.
  mUI.SetBarProperty("Bar", " visible = true ");
  EXPECT_TRUE(Bar().Properties().visible);
  mUI.SetBarProperty("Bar", " visible = false ");
  EXPECT_FALSE(Bar().Properties().visible);
}

TEST_F(DebugUIModelTest, OperationsOnAMissingBarChangeNothing) {
  int value = 3;
  // Each call names a bar that does not exist and is ignored. The bar count stays 1, and "Bar"
  // keeps no items and stays visible.
  mUI.SetBarProperty("Missing", "visible = false");
  mUI.MoveBar("Missing", 5, 5);
  mUI.AddVariableReadOnly("Missing", "v", "int32", &value);
  mUI.AddButton("Missing", "b", nullptr, nullptr);
  mUI.AddSeparator("Missing", "s");
  mUI.RemoveAllVariables("Missing");
  mUI.RemoveBar("Missing");
  EXPECT_EQ(mUI.Bars().Count(), 1u);
  EXPECT_TRUE(Bar().Items().empty());
  EXPECT_TRUE(Bar().Properties().visible);
}

TEST_F(DebugUIModelTest, MoveBarPlacesTheBarEvenPartlyOutsideTheWindow) {
  // Negative coordinates are stored as given, without clamping to the window.
  mUI.MoveBar("Bar", -40, -23);
  EXPECT_EQ(Bar().Properties().x, -40);
  EXPECT_EQ(Bar().Properties().y, -23);
}

TEST_F(DebugUIModelTest, AnUnknownTypeNameAddsNoVariable) {
  float value = 1.0f;
  // Type names must match an entry exactly: "float32" and "Float" add nothing, while "double" is
  // accepted elsewhere in this file.
  mUI.AddVariableReadOnly("Bar", "v", "float32", &value);
  mUI.AddVariableReadWrite("Bar", "w", "Float", &value);
  EXPECT_TRUE(Bar().Items().empty());
  // 18 entries: the 17 types in CheckRoundTrip's list plus std::string.
  EXPECT_EQ(TweakTypeTable().Entries().size(), 18u);
}

// Reads value through the bar, shows it, edits it through the bar and checks the edit reached
// the bound variable with the type the helper chose.
template <class T>
void CheckRoundTrip(DebugUI& ui, TweakType type, T initial, T edited, const std::string& shown) {
  // Each line is named after its type's kName, so each call adds a distinct line to the shared
  // bar.
  SCOPED_TRACE(TweakTypeOf<T>::kName);
  T bound = initial;
  const std::string name = TweakTypeOf<T>::kName;
  DebugUICalls::AddVariableReadWrite(ui, "Bar", name, bound);
  TweakItem* item = ui.Bars().Find("Bar")->Find(name);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->value.GetType(), type);
  item->Read();
  EXPECT_EQ(item->value.Format(), shown);
  // The edit goes into the item's value and reaches the bound variable only through Write. memcmp
  // then compares every byte, so a partly written compound type fails.
  item->value.As<T>() = edited;
  item->Write();
  EXPECT_EQ(std::memcmp(&bound, &edited, sizeof(T)), 0);
}

TEST_F(DebugUIModelTest, VariablesOfEveryTypeAreReadShownAndWrittenWholeByPointer) {
  CheckRoundTrip<bool>(mUI, TweakType::Bool, true, false, "true");
  CheckRoundTrip<char>(mUI, TweakType::Char, 'q', 'r', "q");
  CheckRoundTrip<int8_t>(mUI, TweakType::Int8, -5, 7, "-5");
  CheckRoundTrip<uint8_t>(mUI, TweakType::Uint8, 200, 1, "200");
  CheckRoundTrip<int16_t>(mUI, TweakType::Int16, -300, 30, "-300");
  CheckRoundTrip<uint16_t>(mUI, TweakType::Uint16, 60000, 2, "60000");
  CheckRoundTrip<int32_t>(mUI, TweakType::Int32, -70000, 3, "-70000");
  CheckRoundTrip<uint32_t>(mUI, TweakType::Uint32, 4000000000u, 4, "4000000000");
  CheckRoundTrip<float>(mUI, TweakType::Float, 1.5f, 2.5f, "1.5");
  CheckRoundTrip<double>(mUI, TweakType::Double, 0.1, 0.2, "0.1");
  CheckRoundTrip<TweakColor32>(mUI, TweakType::Color32, {0x80FF2010u}, {0xFF000000u}, "255 32 16 128");
  CheckRoundTrip<TweakColor3f>(mUI, TweakType::Color3f, {1, 0.5f, 0}, {0, 0, 1}, "1 0.5 0");
  CheckRoundTrip<TweakColor4f>(mUI, TweakType::Color4f, {1, 0, 0, 0.25f}, {0, 1, 0, 1}, "1 0 0 0.25");
  CheckRoundTrip<TweakDir3f>(mUI, TweakType::Dir3f, {0, 1, 0}, {1, 0, 0}, "0 1 0");
  CheckRoundTrip<TweakDir3d>(mUI, TweakType::Dir3d, {0, 0, -1}, {1, 1, 1}, "0 0 -1");
  CheckRoundTrip<TweakQuat4f>(mUI, TweakType::Quat4f, {0, 0, 0, 1}, {1, 0, 0, 0}, "0 0 0 1");
  CheckRoundTrip<TweakQuat4d>(mUI, TweakType::Quat4d, {0.5, 0.5, 0.5, 0.5}, {0, 0, 0, 1}, "0.5 0.5 0.5 0.5");

  // The string is checked separately because it is compared by value, not byte for byte. It is the
  // 18th line.
  std::string text = "before";
  DebugUICalls::AddVariableReadWrite(mUI, "Bar", "string", text);
  TweakItem* item = Item("string");
  item->Read();
  EXPECT_EQ(item->value.Format(), "before");
  item->value.As<std::string>() = "after";
  item->Write();
  EXPECT_EQ(text, "after");
  // 17 lines from CheckRoundTrip plus the string make 18.
  EXPECT_EQ(Bar().Items().size(), 18u);
}

TEST_F(DebugUIModelTest, AReadOnlyVariableIsNeverWrittenBack) {
  int16_t value = 12;
  DebugUICalls::AddVariableReadOnly(mUI, "Bar", "v", value);
  TweakItem* item = Item("v");
  // Read copies 12 into the value. Write must leave the variable at 12 even after the value was
  // set to 99.
  item->Read();
  item->value.As<int16_t>() = 99;
  item->Write();
  EXPECT_EQ(value, 12);
  EXPECT_FALSE(item->IsEditable());
}

// Set counts its calls, so the test can check that one Write makes exactly one Set call. Both
// callbacks find the object through the client pointer.
struct Tracked {
  double value = 2.5;
  int sets = 0;
  static void Set(const double& v, void* client) {
    auto* t = static_cast<Tracked*>(client);
    t->value = v;
    ++t->sets;
  }
  static void Get(double& v, void* client) { v = static_cast<Tracked*>(client)->value; }
};

TEST_F(DebugUIModelTest, CallbackVariablesReadThroughGetAndWriteThroughSet) {
  Tracked tracked;
  // The template arguments pick the set and get functions. &tracked is passed back to both as
  // client.
  DebugUICalls::AddVariableCallback<double, &Tracked::Set, &Tracked::Get>(mUI, "Bar", "v", &tracked);
  TweakItem* item = Item("v");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->value.GetType(), TweakType::Double);
  item->Read();
  EXPECT_EQ(item->value.Format(), "2.5");
  item->value.As<double>() = 8.0;
  item->Write();
  EXPECT_EQ(tracked.value, 8.0);
  // Exactly one Set call for the one Write.
  EXPECT_EQ(tracked.sets, 1);

  // Without a set-callback the variable only shows its value.
  mUI.AddVariableCallback("Bar", "shown", "double", nullptr,
                          [](void* v, void* c) { *static_cast<double*>(v) = static_cast<Tracked*>(c)->value; },
                          &tracked);
  EXPECT_FALSE(Item("shown")->IsEditable());
}

TEST_F(DebugUIModelTest, ButtonsSeparatorsAndLinesAreKeptInOrderAndFoundByName) {
  int pressed = 0;
  mUI.AddButton("Bar", "Press", [](void* c) { ++*static_cast<int*>(c); }, &pressed);
  mUI.AddButton("Bar", "Line", nullptr, nullptr);
  mUI.AddSeparator("Bar", "Separator");
  // A duplicate name is refused, so three items remain: a button, a button without a callback and
  // a separator.
  mUI.AddButton("Bar", "Press", nullptr, nullptr);  // a second line of one name is refused
  ASSERT_EQ(Bar().Items().size(), 3u);
  EXPECT_EQ(Bar().Items()[0].kind, TweakItem::Kind::Button);
  EXPECT_EQ(Bar().Items()[1].button, nullptr);
  EXPECT_EQ(Bar().Items()[2].kind, TweakItem::Kind::Separator);
  // Calling the stored callback with its stored client increments pressed, as a press would.
  Bar().Items()[0].button(Bar().Items()[0].client);
  EXPECT_EQ(pressed, 1);

  // Line properties apply to buttons too: the label changes the text shown, while the name used to
  // find the line stays "Line".
  mUI.SetVariableProperty("Bar", "Line", "label = 'Shown'");
  EXPECT_EQ(Item("Line")->ShownLabel(), "Shown");
  // Only the named line is removed. RemoveAllVariables then clears the rest.
  mUI.RemoveVariable("Bar", "Press");
  EXPECT_EQ(Item("Press"), nullptr);
  mUI.RemoveAllVariables("Bar");
  EXPECT_TRUE(Bar().Items().empty());
  mUI.RemoveBar("Bar");
  // After RemoveBar, Find returns null, so the Bar() helper could no longer be used.
  EXPECT_EQ(mUI.Bars().Find("Bar"), nullptr);
}

}  // namespace
}  // namespace Nimbic::testing
