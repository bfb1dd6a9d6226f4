// What a binding creates in the script state, the parameter list text, and every binding-time
// message.
#include <map>
#include <optional>

#include "BindingFixture.h"
#include "BindingTestTypes.h"
#include "scripting/ParameterText.h"

namespace Nimbic::Testing {
namespace {

// `Unbound` is never bound as a class, so every binding that names it fails.
struct Unbound {
  int value = 0;
  int Get() const { return value; }
};
// `Shape` and `Box` give a base and a derived type. Binding `Box` needs `Shape` bound first.
struct Shape {
  virtual ~Shape() = default;
  int Sides() const { return 0; }
};
struct Box : Shape {
  int width = 1;
};
int Twice(int value) { return 2 * value; }
// `Twice3` takes three arguments, unlike `Twice`, so binding it under the same name adds an
// overload by argument count.
int Twice3(int a, int b, int c) { return a + b + c; }
// `Thrice` has the same signature as `Twice`, which makes a same-named binding ambiguous.
int Thrice(int value) { return 3 * value; }
// Each of these functions has a parameter or result type the binder rejects. The mutable float
// reference is reported as 'float*'.
void TakesPointer(int*) {}
void TakesMutableReference(float&) {}
void TakesUnbound(const Unbound&) {}
int* ReturnsPointer() { return nullptr; }
Unbound ReturnsUnbound() { return {}; }

TEST(ParameterText, NamesAreTheLastTokenOfEachParameter) {
  // A case maps to `std::nullopt` when some parameter has no name of its own. "int" and "unsigned
  // int" hold only type words, "int a," ends in an empty parameter, and "const Vec3&" ends with a
  // symbol. "const char*name" still gives "name" because the name is split off at '*'.
  const std::map<std::string, std::optional<std::vector<std::string>>> cases = {
      {"", std::vector<std::string>{}},
      {"int width, int height", std::vector<std::string>{"width", "height"}},
      {"Object* parent_object, D3DXVECTOR3& position, D3DXVECTOR3& dimensions",
       std::vector<std::string>{"parent_object", "position", "dimensions"}},
      {"const struct Vec3 &v", std::vector<std::string>{"v"}},
      {"unsigned int count", std::vector<std::string>{"count"}},
      {"unsigned short s, long double d, signed char c", std::vector<std::string>{"s", "d", "c"}},
      {"const char*name", std::vector<std::string>{"name"}},
      {"int", std::nullopt},
      {"unsigned int", std::nullopt},
      {"int a,", std::nullopt},
      {"const Vec3&", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseParameterNames(text), expected) << text;
}

class BindingRegistryTest : public BindingFixture {};

// Binding `Box` creates four things: a callable class table, a value metatable "Box" with `__gc`,
// a reference metatable "Box_ref" without `__gc`, and a const metatable "const Box". The value and
// reference metatables both point to the const one, and each points to its base counterpart
// through `__parent`.
TEST_F(BindingRegistryTest, ClassBindingCreatesTheFourScriptObjects) {
  S().BindClass<Shape>("Shape");
  S().BindClass<Box, Shape>("Box");
  const char* checks[] = {
      "type(Box) == 'table' and type(getmetatable(Box).__call) == 'function'",
      "type(getmetatable(Box).__propget) == 'table' and type(getmetatable(Box).__propset) == 'table'",
      "debug.getregistry().Box.__type == 'Box' and type(debug.getregistry().Box.__gc) == 'function'",
      "type(debug.getregistry().Box.__typeid) == 'userdata' and type(debug.getregistry().Box.__conv) == 'table'",
      "debug.getregistry().Box_ref.__ref == true and debug.getregistry().Box_ref.__gc == nil",
      "debug.getregistry()['const Box'].__type == 'const Box'",
      "debug.getregistry().Box.__const == debug.getregistry()['const Box']",
      "debug.getregistry().Box_ref.__const == debug.getregistry()['const Box']",
      "debug.getregistry().Box.__parent == debug.getregistry().Shape",
      "debug.getregistry().Box_ref.__parent == debug.getregistry().Shape_ref",
      "debug.getregistry().Shape.__parent == nil",
  };
  for (const char* check : checks) EXPECT_EQ(Eval(check), "true") << check;
  // Valid bindings in the right order produce no report.
  EXPECT_TRUE(Reports().empty());
}

TEST_F(BindingRegistryTest, BindingErrorsAreReportedAndTheBindingSkipped) {
  Scripting& s = S();
  s.BindClass<Vec3>("Vec3");
  Vec3 native;
  struct Step {
    std::function<void()> bind;
    const char* message;
  };
  // `Shape` is never bound here, so binding `Box` fails. `Vec3` is bound, so its two constructor
  // steps fail only on names. The first has an unnamed parameter, and the second names two
  // parameters for three arguments.
  const std::vector<Step> steps = {
      {[&] { s.BindClass<Box, Shape>("Box"); },
       "Lua: base class must bound before binding derived classes (C++ base type: 'Nimbic::Testing::(anonymous namespace)::Shape', "
       "derived type: 'Nimbic::Testing::(anonymous namespace)::Box')\n"},
      {[&] { s.BindConstructor<Unbound>(""); },
       "Lua: class must be bound before constructors can be bound (C++ type: 'Nimbic::Testing::(anonymous namespace)::Unbound')\n"},
      {[&] { s.BindConstructor<Vec3, float, float, float>("float, float y, float z"); },
       "Lua: class 'Vec3' constructor was given invalid parameter name(s) (C++ type: 'Nimbic::Testing::Vec3')\n"},
      {[&] { s.BindConstructor<Vec3, float, float, float>("float x, float y"); },
       "Lua: class 'Vec3' constructor was given invalid parameter name(s) (C++ type: 'Nimbic::Testing::Vec3')\n"},
      {[&] { s.BindMethod<Unbound>("Get", &Unbound::Get); },
       "Lua: attempt to bind method 'Get' on an unbound class (C++ type: 'Nimbic::Testing::(anonymous namespace)::Unbound')\n"},
      {[&] { s.BindMember<Unbound>("value", &Unbound::value); },
       "Lua: class must be bound before member variables can be bound (C++ type: "
       "'Nimbic::Testing::(anonymous namespace)::Unbound')\n"},
      {[&] { s.AllowConversion<Vec2, Vec3>(); },
       "Lua: the from-class must be bound when allowing conversions (C++ from type: 'Nimbic::Testing::Vec2')\n"},
      {[&] { s.AddGlobalReference<Unbound>("U", nullptr); },
       "Lua: attempt to add a global reference 'U' to an unbound class (C++ type: "
       "'Nimbic::Testing::(anonymous namespace)::Unbound')\n"},
      {[&] { s.AddGlobalReference<Vec3>("string", &native); },
       "Lua: attempt overwrite already existing global when adding a global reference 'string' (C++ type: "
       "'Nimbic::Testing::Vec3')\n"},
      {[&] { s.BindFunction("TakesPointer", &TakesPointer); },
       "Lua: pointers to basic data types are not supported, in function 'TakesPointer' (C++ type: 'int*')\n"},
      {[&] { s.BindFunction("TakesMutableReference", &TakesMutableReference); },
       "Lua: pointers to basic data types are not supported, in function 'TakesMutableReference' (C++ type: 'float*')\n"},
      {[&] { s.BindFunction("TakesUnbound", &TakesUnbound); },
       "Lua: unknown argument type in function 'TakesUnbound' (C++ type: 'Nimbic::Testing::(anonymous namespace)::Unbound')\n"},
      {[&] { s.BindFunction("ReturnsPointer", &ReturnsPointer); },
       "Lua: return type error: pointers to basic data types are not supported, in function 'ReturnsPointer' (C++ "
       "type: 'int*')\n"},
      {[&] { s.BindFunction("ReturnsUnbound", &ReturnsUnbound); },
       "Lua: unknown return type in function 'ReturnsUnbound' (C++ type: 'Nimbic::Testing::(anonymous namespace)::Unbound')\n"},
  };
  // Reports are cleared before each step, so each binding must produce exactly its one message.
  for (const Step& step : steps) {
    Reports().clear();
    step.bind();
    ASSERT_EQ(Reports().size(), 1u) << step.message;
    EXPECT_EQ(Reports()[0], step.message);
  }
  // Skipped bindings create no global. The existing `string` library table is not replaced.
  EXPECT_EQ(Eval("Box"), "nil");
  EXPECT_EQ(Eval("TakesPointer"), "nil");
  EXPECT_EQ(Eval("U"), "nil");
  EXPECT_EQ(Eval("type(string)"), "table");
}

// A second function with the same name and signature is reported once and dropped, so `Twice(5)`
// still gives 10. `Twice3` differs in arity, so it is added without a report and `Twice(1, 2, 3)`
// gives 6.
TEST_F(BindingRegistryTest, AmbiguousOverloadsKeepTheFirstBinding) {
  S().BindFunction("Twice", &Twice);
  S().BindFunction("Twice", &Thrice);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0],
            "Lua: ambiguous binding for 'Twice', possible causes:\n"
            "   - binding functions whose signatures differ only by numeric/string type,\n"
            "   - binding functions whose signatures differ only by derived/base type,\n"
            "   - binding functions with the same name and signature,\n"
            "   - binding the same function more than once\n");
  EXPECT_EQ(Eval("Twice(5)"), "10");
  S().BindFunction("Twice", &Twice3);
  EXPECT_EQ(Eval("Twice(1, 2, 3)"), "6");
  EXPECT_EQ(Reports().size(), 1u);
}

// The second add is reported and the first reference stays, with the `Vec3_ref` metatable.
TEST_F(BindingRegistryTest, AGlobalReferenceCanBeAddedOnlyOnce) {
  S().BindClass<Vec3>("Vec3");
  Vec3 native;
  S().AddGlobalReference<Vec3>("Origin", &native);
  S().AddGlobalReference<Vec3>("Origin", &native);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_TRUE(Contains(Reports()[0], "attempt overwrite already existing global when adding a global reference 'Origin'"));
  EXPECT_EQ(Eval("getmetatable(Origin) == debug.getregistry().Vec3_ref"), "true");
}

TEST_F(BindingRegistryTest, FreeFunctionsAreGlobalsThatComeBackWhenCleared) {
  S().BindFunction("Twice", &Twice);
  // `rawget` shows the bound function is a real entry of the globals table.
  EXPECT_EQ(Eval("rawget(_G, 'Twice') == Twice"), "true");
  EXPECT_EQ(Eval("Twice(21)"), "42");
  EXPECT_EQ(Eval("NotBound"), "nil");
  EXPECT_EQ(Eval("Twice == Twice"), "true");
  // A script may shadow the name; clearing its global finds the bound function again.
  EXPECT_EQ(Eval("(function() local bound = Twice Twice = 5 local shadowed = Twice Twice = nil "
                 "return shadowed .. ' ' .. tostring(Twice == bound) .. ' ' .. Twice(4) end)()"),
            "5 true 8");
  // A global the script made before the binding is left alone.
  Run("Thrice = 'script value'");
  // `Thrice` already holds a script value, so binding leaves it alone. Once the script clears it,
  // `Thrice(2)` reaches the bound function and gives 6.
  S().BindFunction("Thrice", &Thrice);
  EXPECT_EQ(Eval("Thrice"), "script value");
  Run("Thrice = nil");
  EXPECT_EQ(Eval("Thrice(2)"), "6");
}

TEST_F(BindingRegistryTest, TheScriptEngineIsBoundAsScriptEngine) {
  // The engine object is a reference, so its metatable is the `_ref` one. `Print` sends its text
  // to the capture callback.
  EXPECT_EQ(Eval("getmetatable(ScriptEngine) == debug.getregistry().ScriptingEngineClass_ref"), "true");
  EXPECT_EQ(Run("ScriptEngine:Print('from a script')"), "");
  ASSERT_FALSE(Reports().empty());
  EXPECT_EQ(Reports().back(), "from a script");
  Run("calls = 0 "
      "local function stop() calls = calls + 1 ScriptEngine:StopCallAllInGlobal() end "
      "each = {a = stop, b = stop, c = stop}");
  // The table holds three functions, but each traversal stops after the first call, so `calls`
  // goes 1 then 2.
  S().CallAllInGlobal("each");
  EXPECT_EQ(Eval("calls"), "1");
  S().CallAllInGlobal("each");
  EXPECT_EQ(Eval("calls"), "2") << "the next traversal starts normally";
}

}  // namespace
}  // namespace Nimbic::Testing
