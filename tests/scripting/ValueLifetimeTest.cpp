// Values: instances of classes with a trivial destructor (vectors and the like). They die
// without a finalizer and are not listed in "$instantiations_table$"; a pointer or reference that
// a call returns into one never outlives it; classes with a destructor keep their bookkeeping.
#include "BindingFixture.h"
#include "BindingTestTypes.h"

namespace Nimbic::Testing {
namespace {

// A value holding values: references to its members point inside its block.
struct Segment {
  Vec3 from{1, 2, 3};
  Vec3 to{4, 5, 6};
  Vec3& To() { return to; }
  const Vec3* From() const { return &from; }
};

// A reference into it is a Segment whose own members lie inside the Path.
struct Path {
  Segment first;
  Segment& First() { return first; }
};

// A pointer member into the value itself.
struct Anchor {
  Vec3 point{7, 8, 9};
  Vec3* at = &point;
};

// A value derived from a value: a method of the base returns the same object as the base class.
struct Point : Vec3 {
  int id = 9;
};

Vec3& ScaleBy(Vec3& v, float factor) {
  v.Scale(factor);
  return v;
}
Segment& Itself(Segment& segment) { return segment; }
Vec3& EndOf(Segment& segment) { return segment.to; }
const Vec3& Larger(const Vec3& a, const Vec3& b) { return a.Sum() >= b.Sum() ? a : b; }
Counted& SameCounted(Counted& counted) { return counted; }

class ValueLifetimeTest : public BindingFixture {
 protected:
  ValueLifetimeTest() {
    Counted::Reset();
    Scripting& s = S();
    s.BindClass<Vec3>("Vec3");
    s.BindConstructor<Vec3, float, float, float>("float x, float y, float z");
    s.BindMethod<Vec3>("Sum", &Vec3::Sum);
    s.BindMethod<Vec3>("ScaleBy", &ScaleBy);
    s.BindMember<Vec3>("x", &Vec3::x);
    s.BindClass<Point, Vec3>("Point");
    s.BindConstructor<Point>("");
    s.BindClass<Segment>("Segment");
    s.BindConstructor<Segment>("");
    s.BindMethod<Segment>("To", &Segment::To);
    s.BindMethod<Segment>("From", &Segment::From);
    s.BindMethod<Segment>("Itself", &Itself);
    s.BindClass<Path>("Path");
    s.BindConstructor<Path>("");
    s.BindMethod<Path>("First", &Path::First);
    s.BindClass<Anchor>("Anchor");
    s.BindConstructor<Anchor>("");
    s.BindMember<Anchor>("at", &Anchor::at);
    s.BindFunction("EndOf", &EndOf);
    s.BindFunction("Larger", &Larger);
    s.BindClass<Counted>("Counted");
    s.BindConstructor<Counted, int>("int value");
    s.BindMethod<Counted>("Get", &Counted::Get);
    s.BindMethod<Counted>("Itself", &SameCounted);
  }

  // Full collections, with garbage of the size of the values in between, so a freed block is
  // likely to be reused before the next read.
  void CollectAndChurn() {
    for (int round = 0; round < 3; ++round) {
      FullCollect();
      Run("for i = 1, 200 do local s, v = Segment(), Vec3(i, i, i) end");
    }
    FullCollect();
  }
};

TEST_F(ValueLifetimeTest, ChainedCallsReturnTheValueItself) {
  Run("v = Vec3(1, 2, 3) s = Segment() to = s:To()");
  const char* checks[] = {
      "rawequal(v:ScaleBy(2), v)",
      "rawequal(v:ScaleBy(1):ScaleBy(1):ScaleBy(1), v)",
      "v.x == 2 and v:Sum() == 12",
      "rawequal(s:Itself(), s)",
      "rawequal(Larger(v, Vec3(0, 0, 0)), v)",
      // A reference into a value chains as itself too.
      "rawequal(to:ScaleBy(1), to)",
      "to:ScaleBy(2):Sum() == 30",
      // Another object, or the same object as another class, is a reference.
      "not rawequal(s:To(), s) and getmetatable(s:To()) == debug.getregistry().Vec3_ref",
      "getmetatable(Point():ScaleBy(1)) == debug.getregistry().Vec3_ref",
  };
  for (const char* check : checks) EXPECT_EQ(Eval(check), "true") << check;
}

TEST_F(ValueLifetimeTest, AReferenceIntoAValueOutlivesTheValuesLastScriptReference) {
  // Each reference is all that is left of the value it points into.
  Run("to = Segment():To() "
      "from = Segment():From() "
      "base = (function() local p = Point() p.x = 7 return p:ScaleBy(2) end)() "
      "chained = Segment():Itself():To():ScaleBy(3) "
      "fromReference = Path():First():To() "
      "ended = EndOf(Path():First()) "
      "anchored = Anchor().at "
      "larger = Larger(Segment():To(), Vec3(0, 0, 0))");
  CollectAndChurn();
  const char* checks[] = {
      "to:Sum() == 15",
      "from:Sum() == 6",
      "base.x == 14 and base:Sum() == 14",
      "chained:Sum() == 45",
      "fromReference:Sum() == 15",
      "ended:Sum() == 15",
      "anchored:Sum() == 24",
      "larger:Sum() == 15",
  };
  for (const char* check : checks) EXPECT_EQ(Eval(check), "true") << check;
}

TEST_F(ValueLifetimeTest, AValueLivesExactlyAsLongAsItsLastReference) {
  Run("seen = setmetatable({}, {__mode = 'v'}) "
      "local s = Segment() seen.segment = s to = s:To() again = to:ScaleBy(1) "
      "local v = Vec3(1, 1, 1) seen.vector = v");
  CollectAndChurn();
  EXPECT_EQ(Eval("seen.vector"), "nil");
  EXPECT_EQ(Eval("seen.segment ~= nil"), "true");
  Run("to = nil");
  CollectAndChurn();
  EXPECT_EQ(Eval("seen.segment ~= nil and again:Sum() == 15"), "true");
  Run("again = nil");
  FullCollect();
  EXPECT_EQ(Eval("seen.segment"), "nil");
}

TEST_F(ValueLifetimeTest, ManyValuesAreFreedByOneCollection) {
  FullCollect();
  const int before = lua_gc(L(), LUA_GCCOUNT, 0);
  // With the collector stopped, all of them are garbage at once.
  lua_gc(L(), LUA_GCSTOP, 0);
  Run("for i = 1, 100000 do local v = Vec3(i, 2, 3) end");
  EXPECT_GT(lua_gc(L(), LUA_GCCOUNT, 0), before + 1000);  // kilobytes
  FullCollect();
  lua_gc(L(), LUA_GCRESTART, 0);
  EXPECT_LE(lua_gc(L(), LUA_GCCOUNT, 0), before + 16);
  EXPECT_EQ(Eval("(function() local n = 0 for k in pairs(_G['$instantiations_table$']) do n = n + 1 end return n end)()"),
            "0");
}

TEST_F(ValueLifetimeTest, ClassesWithADestructorKeepTheirBookkeeping) {
  Run("for i = 1, 50 do local v, c = Vec3(i, 0, 0), Counted(i) end keep = Counted(7) v = Vec3(1, 2, 3)");
  EXPECT_EQ(Counted::sLive, 51);
  const char* checks[] = {
      "_G['$instantiations_table$'][keep] == true and _G['$instantiations_table$'][v] == nil",
      "type(getmetatable(keep).__gc) == 'function' and getmetatable(v).__gc == nil",
      "type(debug.getregistry()['const Counted'].__gc) == 'function'",
      // A reference to an object with a destructor is a reference, as before.
      "not rawequal(keep:Itself(), keep) and getmetatable(keep:Itself()) == debug.getregistry().Counted_ref",
  };
  for (const char* check : checks) EXPECT_EQ(Eval(check), "true") << check;
  FullCollect();
  FullCollect();
  EXPECT_EQ(Counted::sDestroyed, 50);
  Run("delete(keep)");
  FullCollect();
  EXPECT_EQ(Counted::sDestroyed, 51);
  EXPECT_EQ(Counted::sLive, 0);
}

TEST_F(ValueLifetimeTest, DeletingAValueLeavesItDead) {
  Run("v = Vec3(1, 2, 3) delete(v)");
  EXPECT_EQ(Eval("getmetatable(v) == _G['$deleted_mt$']"), "true");
  EXPECT_TRUE(Contains(Eval("v:Sum()"), "class has been deleted, unable to access class members"));
  EXPECT_TRUE(Contains(Eval("delete(v)"), "unable to delete userdata type 'unknown', no gc event found (multiple delete?)"));
  EXPECT_TRUE(Contains(Eval("Larger(v, v)"), "(Vec3 expected, got deleted object)"));
  // A reference into a deleted value stays readable memory; the value is only dead to scripts.
  Run("s = Segment() to = s:To() delete(s) s = nil");
  CollectAndChurn();
  EXPECT_EQ(Eval("to:Sum()"), "15");
}

}  // namespace
}  // namespace Nimbic::Testing
