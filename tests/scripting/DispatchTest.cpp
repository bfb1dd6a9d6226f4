// Calls from scripts into bound functions, methods and constructors: overload choice, argument
// conversion with its error texts, class parameters, results and native failures.
#include <cmath>

#include "BindingFixture.h"
#include "BindingTestTypes.h"

namespace Nimbic::Testing {
namespace {

int TakeInt(int value) { return value; }
// Returning double carries every unsigned value back to the script unchanged, so 4294967295 prints
// as itself and not wrapped to an int.
double TakeUnsigned(unsigned value) { return value; }
int TakeUShort(unsigned short value) { return value; }
float TakeFloat(float value) { return value; }
bool TakeBool(bool value) { return value; }
const char* TakeText(const char* text) { return text; }
std::string TakeString(const std::string& text) { return text + "!"; }
int Pick(int) { return 1; }
int Pick(int, int) { return 2; }
float SumVec3(const Vec3& v) { return v.Sum(); }
float SumVec3Pointer(Vec3* v) { return v->Sum(); }
int ReadSecondOf(const Second* object) { return object->ReadSecond(); }
Counted* NoCounted() { return nullptr; }
// Throws only for a negative second argument, and the error names argument 2 as its position.
void RejectSecond(int, int second) {
  if (second < 0) throw ScriptArgumentError(2, "[int] number not negative expected");
}

class DispatchTest : public BindingFixture {
 protected:

  // Each function bound under a name that is already bound adds an overload to it. Each signature
  // string names the constructor's parameters for named calls and for the accepted-forms text.
  DispatchTest() {
    Scripting& s = S();
    s.BindFunction("TakeInt", &TakeInt);
    s.BindFunction("TakeUnsigned", &TakeUnsigned);
    s.BindFunction("TakeUShort", &TakeUShort);
    s.BindFunction("TakeFloat", &TakeFloat);
    s.BindFunction("TakeBool", &TakeBool);
    s.BindFunction("TakeText", &TakeText);
    s.BindFunction("TakeString", &TakeString);
    // The static_cast picks one overload's address, because a bare &Pick names an overload set
    // that cannot be deduced.
    s.BindFunction("Pick", static_cast<int (*)(int)>(&Pick));
    s.BindFunction("Pick", static_cast<int (*)(int, int)>(&Pick));
    s.BindFunction("RejectSecond", &RejectSecond);

    s.BindClass<Vec2>("Vec2");
    s.BindConstructor<Vec2, float, float>("float x, float y");
    s.BindClass<Vec3>("Vec3");
    s.BindConstructor<Vec3, float, float, float>("float x, float y, float z");
    s.BindMethod<Vec3>("Sum", &Vec3::Sum);
    s.BindMethod<Vec3>("Scaled", &Vec3::Scaled);
    s.BindMethod<Vec3>("Scale", &Vec3::Scale);
    // Lets a Vec2 stand for a Vec3 parameter through a temporary Vec3. The Vec3* parameter of
    // SumVec3Pointer does not use it.
    s.AllowConversion<Vec2, Vec3>();
    s.BindFunction("SumVec3", &SumVec3);
    s.BindFunction("SumVec3Pointer", &SumVec3Pointer);

    s.BindClass<Counted>("Counted");
    s.BindConstructor<Counted>("");
    s.BindConstructor<Counted, int>("int value");
    s.BindConstructor<Counted, int, int>("int a, int b");
    s.BindMethod<Counted>("Get", &Counted::Get);
    s.BindMethod<Counted>("Add", static_cast<int (Counted::*)(int) const>(&Counted::Add));
    s.BindMethod<Counted>("Add", static_cast<int (Counted::*)(int, int) const>(&Counted::Add));
    s.BindMethod<Counted>("Throw", &Counted::Throw);
    // The unary + turns the capture-less lambda into a function pointer. Its first parameter
    // receives the object the method is called on.
    s.BindMethod<Counted>("Copy", +[](const Counted& counted) -> Counted { return counted; });
    s.BindFunction("NoCounted", &NoCounted);

    // Second gets no constructor, so the test above expects a call to Second() to fail.
    s.BindClass<Second>("Second");
    // Both is bound with Second as its base, which lets a Both pass where a Second is expected.
    s.BindClass<Both, Second>("Both");
    s.BindConstructor<Both>("");
    s.BindFunction("ReadSecondOf", &ReadSecondOf);
  }
};

// Rounding is half to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, and the result is then
// wrapped modulo 2^32 into the int range: 2^31 (2147483648) minus 2^32 gives -2147483648, and 2^32
// + 5.4 rounds to 2^32 + 5 and wraps to 5. NaN and both infinities are refused for integers. For
// unsigned, -1 becomes 2^32 - 1 = 4294967295 and -16777216 becomes 4294967296 - 16777216 =
// 4278190080. For unsigned short, the wrap is modulo 65536.
TEST_F(DispatchTest, NumbersAreRoundedHalfToEvenAndWrappedToTheParameterWidth) {
  // A float parameter takes 1/0 as inf but refuses 1e300, which is finite and still beyond float's
  // range. Numeric strings such as '12' are converted like numbers.
  ExpectCases({
                  {"TakeInt(12)", "12"},
                  {"TakeInt('12')", "12"},
                  {"TakeInt(2.5)", "2"},
                  {"TakeInt(3.5)", "4"},
                  {"TakeInt(3.7)", "4"},
                  {"TakeInt(-2.5)", "-2"},
                  {"TakeInt(-2^31)", "-2147483648"},
                  {"TakeInt(2^31)", "-2147483648"},
                  {"TakeInt(-2^31 - 1)", "2147483647"},
                  {"TakeInt(2^32 + 5.4)", "5"},
                  {"TakeInt(0/0)", "error: bad argument #1 to 'TakeInt' ([int] number expected, got nan)"},
                  {"TakeInt(1/0)", "error: ([int] number expected, got inf)"},
                  {"TakeInt(-1/0)", "error: ([int] number expected, got -inf)"},
                  {"TakeInt(true)", "error: bad argument #1 to 'TakeInt' ([int] number expected, got boolean)"},
                  {"TakeInt('x')", "error: ([int] number expected, got string)"},
                  {"TakeUnsigned(4294967295)", "4294967295"},
                  {"TakeUnsigned(0.5)", "0"},
                  {"TakeUnsigned(-1)", "4294967295"},
                  {"TakeUnsigned(-2.5)", "4294967294"},
                  {"TakeUnsigned(-16777216)", "4278190080"},
                  {"TakeUnsigned(2^32)", "0"},
                  {"TakeUnsigned(2^40 + 7)", "7"},
                  {"TakeUnsigned(-1e20)", "2632974336"},
                  {"TakeUnsigned(0/0)", "error: ([unsigned int] number expected, got nan)"},
                  {"TakeUShort(65535)", "65535"},
                  {"TakeUShort(65536)", "0"},
                  {"TakeUShort(-1)", "65535"},
                  {"TakeUShort({})", "error: ([unsigned short] number expected, got table)"},
                  {"TakeFloat(1.5)", "1.5"},
                  {"TakeFloat('2.25')", "2.25"},
                  {"TakeFloat(1/0)", "inf"},
                  {"TakeFloat(1e300)", "error: ([float] number expected, got number 1e+300 out of range)"},
                  {"TakeFloat(nil)", "error: bad argument #1 to 'TakeFloat' ([float] number expected, got nil)"},
  });
}

// A bool parameter takes only true and false, not 1 and not nil. String parameters take numbers as
// their text, so TakeText(12) gives "12".
TEST_F(DispatchTest, BooleansAndStringsAcceptOnlyTheirForms) {
  // In '#TakeString('a\\0b')', the length 4 counts 'a', the zero byte, 'b' and the added '!',
  // which shows that std::string keeps bytes after an embedded zero.
  ExpectCases({
                  {"TakeBool(true)", "true"},
                  {"TakeBool(false)", "false"},
                  {"TakeBool(1)", "error: bad argument #1 to 'TakeBool' ([bool] boolean expected, got number)"},
                  {"TakeBool(nil)", "error: ([bool] boolean expected, got nil)"},
                  {"TakeText('abc')", "abc"},
                  {"TakeText(12)", "12"},
                  {"TakeText({})", "error: bad argument #1 to 'TakeText' ([const char*] string expected, got table)"},
                  {"TakeString('ab')", "ab!"},
                  {"#TakeString('a\\0b')", "4"},
                  {"TakeString(3)", "3!"},
                  {"TakeString(true)", "error: ([std::string] string expected, got boolean)"},
  });
}

// A name bound more than once resolves by the number of arguments, and a count that no overload
// has fails resolution. A name bound once reports the count it got against the count it expected.
// With '.', the first argument is taken as the object, so Scale(2) arrives with 0 arguments.
TEST_F(DispatchTest, OverloadsAreChosenByArgumentCount) {
  // Through pcall, the error text comes back as a plain second result, without the 'error:'
  // prefix.
  ExpectCases({
                  {"Pick(1)", "1"},
                  {"Pick(1, 2)", "2"},
                  {"Pick()", "error: incorrect parameter types for function 'Pick' (unable to resolve overloaded function)"},
                  {"Pick(1, 2, 3)", "error: incorrect parameter types for function 'Pick'"},
                  {"TakeInt(1, 2)", "error: invalid number of arguments to 'TakeInt' (got 2, expected 1)"},
                  {"TakeInt()", "error: invalid number of arguments to 'TakeInt' (got 0, expected 1)"},
                  {"Counted(5):Add(1)", "6"},
                  {"Counted(5):Add(1, 2)", "8"},
                  {"Counted(5):Add()", "error: incorrect parameter types for method 'Add' (unable to resolve overloaded function)"},
                  {"Vec3(1, 2, 3).Scale(2)", "error: invalid number of arguments to 'Scale' (got 0, expected 1)"},
                  {"select(2, pcall(TakeInt, 1, 2))", "invalid number of arguments (got 2, expected 1)"},
  });
}

// A failed resolution lists the forms the name accepts, written as the API reference writes
// them, and a method called with '.' instead of ':' is named as such.
TEST_F(DispatchTest, FailedCallsListTheAcceptedFormsAndNameADotCall) {
  // The accepted forms use the parameter names from the signature text given to BindConstructor
  // (value, a, b), and argN where no names were given. The '.' hint is added both to resolution
  // failures and to count errors.
  ExpectCases({
                  {"Pick()",
                   "error: incorrect parameter types for function 'Pick' (unable to resolve overloaded function)\n"
                   "accepted forms:\n  Pick(arg1: number) → number\n  Pick(arg1: number, arg2: number) → number"},
                  {"Counted(1, 2, 3)",
                   "error: (unable to resolve overloaded constructor)\naccepted forms:\n  Counted() → Counted\n"
                   "  Counted(value: number) → Counted\n  Counted(a: number, b: number) → Counted"},
                  {"Counted(5):Add()",
                   "error: (unable to resolve overloaded function)\naccepted forms:\n"
                   "  Counted:Add(arg1: number) → number\n  Counted:Add(arg1: number, arg2: number) → number"},
                  {"Counted(5).Add()",
                   "error: (unable to resolve overloaded function); Counted:Add called with '.'; use ':'\naccepted forms:"},
                  {"Counted(5).Add(1, 2)", "error: Counted:Add called with '.'; use ':'"},
                  {"Vec3(1, 2, 3).Scale(2)",
                   "error: invalid number of arguments to 'Scale' (got 0, expected 1); Vec3:Scale called with '.'; use ':'"},
                  {"Vec3(1, 2, 3).Sum()", "error: Vec3:Sum called with '.'; use ':'"},
                  {"Vec3.Sum(Vec3(1, 2, 3))", "6"},
  });
}

// A single table argument is read as named parameters, matched by key to the names in the
// signature text, so key order does not matter. {} selects the constructor with no parameters, and
// three names match no form.
TEST_F(DispatchTest, ConstructorsResolvePositionalAndNamedCalls) {
  // With {x = 1}, the one name picks the one-parameter form, its 'value' key is absent, and nil
  // reaches the int.
  ExpectCases({
                  {"Counted():Get()", "0"},
                  {"Counted(7):Get()", "7"},
                  {"Counted(3, 4):Get()", "304"},
                  {"Counted({a = 3, b = 4}):Get()", "304"},
                  {"Counted({b = 4, a = 3}):Get()", "304"},
                  {"Counted({value = 9}):Get()", "9"},
                  {"Counted({}):Get()", "0"},
                  {"Counted({[1] = 3})",
                   "error: named parameter list had an invalid name (not a string!) in 'Counted'\n"
                   "unable to call constructor for class 'Counted' (invalid signature)"},
                  {"Counted({a = 1, b = 2, c = 3})",
                   "error: incorrect parameter types for class constructor 'Counted' (unable to resolve overloaded constructor)"},
                  {"Counted({x = 1})", "error: ([int] number expected, got nil)"},
                  {"Counted(1, 2, 3)", "error: incorrect parameter types for class constructor 'Counted'"},
                  {"Second()", "error: no constructor was bound for class 'Second'"},
                  {"Vec3(1, 2)", "error: invalid number of arguments to 'Vec3' (got 2, expected 3)"},
  });
}

// The deleted Vec3 is made first, so its dead state can be passed as an argument below.
TEST_F(DispatchTest, ClassParametersTakeTheirClassBasesAndConversionsOnly) {
  Run("deleted = Vec3(1, 1, 1) delete(deleted)");
  // A const reference parameter accepts a Vec2 through the AllowConversion registered in the
  // fixture. The pointer parameter does not, and nor do other classes, plain values, deleted
  // objects or userdata from no bound class. A Both is accepted where a Second pointer is expected
  // because Second is declared as its base.
  ExpectCases({
                  {"SumVec3(Vec3(1, 2, 3))", "6"},
                  // Through a temporary Vec3 built from the Vec2: no read past the smaller block.
                  {"SumVec3(Vec2(1, 2))", "3"},
                  {"SumVec3Pointer(Vec3(1, 2, 3))", "6"},
                  {"SumVec3Pointer(Vec2(1, 2))", "error: (Vec3 expected, got Vec2 object)"},
                  {"SumVec3(Counted(1))", "error: bad argument #1 to 'SumVec3' (Vec3 expected, got Counted object)"},
                  {"SumVec3(5)", "error: (Vec3 expected, got number)"},
                  {"SumVec3(deleted)", "error: (Vec3 expected, got deleted object)"},
                  {"SumVec3(newproxy(true))", "error: (Vec3 expected, got userdata of no bound class)"},
                  {"ReadSecondOf(Both())", "22"},
  });
}

// Light userdata is refused even when it points at a real Vec3, because it carries no class to
// check.
TEST_F(DispatchTest, LightUserdataIsRefusedWhereAnObjectIsExpected) {
  // The native Vec3 lives on this stack frame and is reached from the script only through the
  // 'pointer' global.
  lua_State* state = L();
  Vec3 native(1, 2, 3);
  lua_pushlightuserdata(state, &native);
  lua_setglobal(state, "pointer");
  EXPECT_TRUE(Contains(Eval("SumVec3(pointer)"), "(Vec3 expected, got light userdata (an unchecked pointer))"));
}

// A class returned by value comes back as an instance of that class's metatable. A null pointer
// result becomes nil.
TEST_F(DispatchTest, ResultsBecomeNumbersStringsInstancesAndNil) {
  EXPECT_EQ(Eval("Vec3(1, 2, 3):Scaled(2):Sum()"), "12");
  EXPECT_EQ(Eval("getmetatable(Vec3(1, 2, 3):Scaled(2)) == getmetatable(Vec3(0, 0, 0))"), "true");
  // A copy with a destructor is listed like a constructed instance; a value (trivial
  // destructor) is not.
  EXPECT_EQ(Eval("(function() local c = Counted(4):Copy() return _G['$instantiations_table$'][c] end)()"), "true");
  // Copy is the lambda bound in the fixture, and its returned Counted keeps the value 4.
  EXPECT_EQ(Eval("Counted(4):Copy():Get()"), "4");
  // Vec3 returned by Scaled is not entered in '$instantiations_table$', while the Counted copy is.
  EXPECT_EQ(Eval("(function() local v = Vec3(1, 2, 3):Scaled(2) return _G['$instantiations_table$'][v] end)()"), "nil");
  EXPECT_EQ(Eval("NoCounted()"), "nil");
}

// A native exception is reported with the method's name, and a ScriptArgumentError becomes a 'bad
// argument' error for the position it names.
TEST_F(DispatchTest, NativeExceptionsBecomeScriptErrors) {
  EXPECT_TRUE(Contains(Eval("Counted(1):Throw()"), "error in native function 'Throw': native failure"));
  EXPECT_TRUE(Contains(Eval("RejectSecond(1, -1)"), "bad argument #2 to 'RejectSecond' ([int] number not negative expected)"));
  // A void function returns no values to the script, so select('#') counts 0.
  EXPECT_EQ(Eval("select('#', RejectSecond(1, 1))"), "0");
}

}  // namespace
}  // namespace Nimbic::Testing
