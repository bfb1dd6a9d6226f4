// Member variables, member lookup along the parents, and static access on class tables.
#include "BindingFixture.h"
#include "BindingTestTypes.h"

namespace Nimbic::Testing {
namespace {

// Shared by every test through the script global 'holder'. The fixture constructor resets its
// fields, so each test starts from position (1, 2, 3), count 7, label 'start' and no target.
Holder gHolder;
// Bound as the global 'target' only inside the pointer-member test. The fixture constructor sets
// its value back to 9 each time.
Counted gTarget(9);

class MemberAccessTest : public BindingFixture {
 protected:
  MemberAccessTest() {
    Scripting& s = S();
    s.BindClass<Vec2>("Vec2");
    s.BindConstructor<Vec2, float, float>("float x, float y");
    s.BindClass<Vec3>("Vec3");
    s.BindConstructor<Vec3, float, float, float>("float x, float y, float z");
    s.BindMember<Vec3>("x", &Vec3::x);
    s.BindMember<Vec3>("y", &Vec3::y);
    s.BindMember<Vec3>("z", &Vec3::z);
    s.BindMethod<Vec3>("Sum", &Vec3::Sum);
    // The test that assigns Vec2(7, 8) to holder.position depends on this conversion. Without it,
    // that assignment would be refused the same way the number 3 is.
    s.AllowConversion<Vec2, Vec3>();
    s.BindClass<Counted>("Counted");
    s.BindConstructor<Counted, int>("int value");
    s.BindMember<Counted>("value", &Counted::value);
    s.BindClass<Holder>("Holder");
    s.BindMember<Holder>("position", &Holder::position);
    s.BindMember<Holder>("count", &Holder::count);
    s.BindMember<Holder>("label", &Holder::label);
    s.BindMember<Holder>("fixed", &Holder::fixed);
    s.BindMember<Holder>("target", &Holder::target);
    s.AddGlobalReference<Holder>("holder", &gHolder);
    s.BindClass<First>("First");
    s.BindMember<First>("first", &First::first);
    s.BindClass<Second>("Second");
    s.BindMember<Second>("second", &Second::second);
    s.BindMethod<Second>("ReadSecond", &Second::ReadSecond);
    // Second is the only parent given here. So 'second' and ReadSecond are found by walking to the
    // parent, while 'first' needs Both's own binding a few lines below.
    s.BindClass<Both, Second>("Both");
    s.BindConstructor<Both>("");
    s.BindMember<Both>("both", &Both::both);
    s.BindMember<Both>("first", &Both::first);
    // The comma operator chains the resets into one statement. Without them, a test would see the
    // count, label or target left by an earlier test.
    gHolder.position = Vec3(1, 2, 3), gHolder.count = 7, gHolder.label = "start", gHolder.target = nullptr;
    gTarget.value = 9;
  }
};

TEST_F(MemberAccessTest, MembersAreReadAndWrittenWithParameterConversions) {
  // The string '20' is converted to a float on assignment, so Sum gives 10 + 20 + 3 = 33.
  EXPECT_EQ(Run("v = Vec3(1, 2, 3) v.x = 10 v.y = '20'"), "");
  EXPECT_EQ(Eval("v:Sum()"), "33");
  EXPECT_EQ(Eval("v.z"), "3");
  // 2.5 goes into the int member as 2, which the next check reads back.
  EXPECT_EQ(Run("holder.count = 2.5 holder.label = 'changed'"), "");
  EXPECT_EQ(gHolder.count, 2);
  EXPECT_EQ(gHolder.label, "changed");
  // A refused conversion leaves the old value in place: the count stays 2 after both failures.
  EXPECT_TRUE(Contains(Run("holder.count = 'many'"), "([int] number expected, got string)"));
  EXPECT_TRUE(Contains(Run("holder.count = 0/0"), "([int] number expected, got nan)"));
  EXPECT_EQ(gHolder.count, 2);
  // 'fixed' can be read but not written. The write below fails with the same message as a name
  // that was never bound.
  EXPECT_EQ(Eval("holder.fixed"), "5");
  EXPECT_TRUE(Contains(Run("holder.fixed = 6"), "attempt to set 'fixed', which isn't a property"));
  // Reading and writing an unknown name give different messages. Reading reports the class as
  // well.
  EXPECT_TRUE(Contains(Eval("v.w"), "attempted to find 'w' on class 'Vec3', which isn't a valid property or method"));
  EXPECT_TRUE(Contains(Run("v.w = 1"), "attempt to set 'w', which isn't a property"));
}

TEST_F(MemberAccessTest, AClassTypedMemberIsReadAsACopy) {
  // p is a copy, so changing p.x leaves gHolder.position.x at 1.
  Run("p = holder.position");
  EXPECT_EQ(Eval("p:Sum()"), "6");
  EXPECT_EQ(Run("p.x = 100"), "");
  EXPECT_EQ(gHolder.position.x, 1.0f);
  // The copy is the script's own: it outlives a deleted owner.
  Run("h = Counted(3) c = h.value delete(h)");
  EXPECT_EQ(Eval("c"), "3");
  EXPECT_EQ(Run("holder.position = Vec3(4, 5, 6)"), "");
  EXPECT_EQ(gHolder.position.z, 6.0f);
  // Through the registered conversion, into the member's own storage.
  EXPECT_EQ(Run("holder.position = Vec2(7, 8)"), "");
  EXPECT_EQ(gHolder.position.x, 7.0f);
  EXPECT_EQ(gHolder.position.z, 0.0f);
  // A plain number has no conversion to Vec3, so the member keeps Vec2's result.
  EXPECT_TRUE(Contains(Run("holder.position = 3"), "(Vec3 expected, got number)"));
}

TEST_F(MemberAccessTest, APointerMemberIsAReferenceAndTakesNoTemporaries) {
  // The fixture leaves the pointer null, and a null pointer reads as nil.
  EXPECT_EQ(Eval("holder.target"), "nil");
  S().AddGlobalReference<Counted>("target", &gTarget);
  EXPECT_EQ(Run("holder.target = target"), "");
  // The assignment stores the address of gTarget itself, not a copy of it.
  EXPECT_EQ(gHolder.target, &gTarget);
  EXPECT_EQ(Eval("holder.target.value"), "9");
  // Counted_ref is a separate metatable from Counted. That separation marks the value as a
  // reference that the script does not own.
  EXPECT_EQ(Eval("getmetatable(holder.target) == debug.getregistry().Counted_ref"), "true");
}

TEST_F(MemberAccessTest, LookupFollowsTheParentsWithTheRightSubobject) {
  Run("b = Both()");
  // The expected 22, 33 and 11 are what Both() leaves in its fields. Reading each one correctly
  // shows that every lookup lands on the right subobject.
  EXPECT_EQ(Eval("b.second"), "22");
  EXPECT_EQ(Eval("b:ReadSecond()"), "22");
  EXPECT_EQ(Eval("b.both"), "33");
  EXPECT_EQ(Eval("b.first"), "11");
  // The write goes through the parent's member into the same storage that ReadSecond reads back.
  EXPECT_EQ(Run("b.second = 23"), "");
  EXPECT_EQ(Eval("b:ReadSecond()"), "23");
  // Keys of the const metatable answer last.
  EXPECT_EQ(Eval("b.__type"), "const Both");
  EXPECT_TRUE(Contains(Eval("b.nothing"), "attempted to find 'nothing' on class 'Both'"));
}

TEST_F(MemberAccessTest, ClassTablesOfferMethodsThenProperties) {
  // Called on the class table with the instance passed explicitly, the method works like a plain
  // function.
  EXPECT_EQ(Eval("Vec3.Sum(Vec3(1, 2, 3))"), "6");
  EXPECT_TRUE(Contains(Eval("Vec3.origin"), "attempted to find 'origin' on class 'Vec3', which isn't a valid property or method"));
  // The __propget and __propset handlers receive the class table first. A setter also receives the
  // value, which 'stored' keeps for the check below.
  Run("stored = nil "
      "getmetatable(Vec3).__propget.origin = function(class) return Vec3(0, 0, 0) end "
      "getmetatable(Vec3).__propset.origin = function(class, value) stored = value end");
  EXPECT_EQ(Eval("Vec3.origin:Sum()"), "0");
  EXPECT_EQ(Run("Vec3.origin = 5"), "");
  EXPECT_EQ(Eval("stored"), "5");
  // A derived class table finds its parents' methods and properties.
  Run("getmetatable(Second).__propget.kind = function() return 'second' end");
  EXPECT_EQ(Eval("Both.kind"), "second");
  EXPECT_EQ(Eval("Both.ReadSecond(Both())"), "22");
  // With no setter registered, assigning a new name on a class table is refused.
  EXPECT_TRUE(Contains(Run("Vec3.other = 1"), "attempt to set 'other', which isn't a valid property"));
  // A non-function put in __propset is detected only when the assignment runs.
  Run("getmetatable(Vec3).__propset.broken = 1");
  EXPECT_TRUE(Contains(Run("Vec3.broken = 1"), "critical error - property was not of type function"));
}

TEST_F(MemberAccessTest, HandlersRefuseValuesThatAreNotObjects) {
  // The raw handlers are taken from the registry so they can be called with values that are not
  // objects.
  Run("index = debug.getregistry().Vec3.__index newindex = debug.getregistry().Vec3.__newindex");
  // newproxy(true) makes a userdata with an empty metatable, so it carries no type just as a
  // number or a plain table does.
  EXPECT_TRUE(Contains(Eval("index(newproxy(true), 'x')"), "critical error - no type found when calling __index metamethod on class"));
  EXPECT_TRUE(Contains(Eval("index(5, 'x')"), "critical error - no type found"));
  EXPECT_TRUE(Contains(Run("newindex(5, 'x', 1)"), "critical error - no type found"));
  EXPECT_TRUE(Contains(Eval("index({}, 'x')"), "critical error - no type found"));
}

}  // namespace
}  // namespace Nimbic::Testing
