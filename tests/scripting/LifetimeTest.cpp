// Script-owned instances and references to native objects: delete, the dead state, multiple
// delete, the destructor closure, collection and destructable tables.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BindingFixture.h"
#include "BindingTestTypes.h"

namespace Nimbic::Testing {
namespace {

// Owned by the program. The checks below that value stays 42 show that no script path freed or
// overwrote it.
Counted gNativeCounted(42);

// A small block holding a lot of memory elsewhere, as a particle pool or a mesh does.
struct Hoard {
  static inline int sLive = 0;
  std::vector<char> bytes;
  explicit Hoard(int size) : bytes(static_cast<std::size_t>(size)) { ++sLive; }
  ~Hoard() { --sLive; }
};
// Reported to the scripting layer as the memory a Hoard holds outside its own block.
std::size_t HoardBytes(const Hoard& hoard) { return hoard.bytes.size(); }
Counted* NativeCounted() { return &gNativeCounted; }

class LifetimeTest : public BindingFixture {
 protected:
  // Counted::Reset runs before binding because the tests check Counted::sLive and sDestroyed as
  // absolute counts.
  LifetimeTest() {
    Counted::Reset();
    S().BindClass<Counted>("Counted");
    S().BindConstructor<Counted, int>("int value");
    S().BindMethod<Counted>("Get", &Counted::Get);
    S().BindFunction("NativeCounted", &NativeCounted);
    // Native refers to gNativeCounted without owning it, so delete and collection must leave it
    // alone.
    S().AddGlobalReference<Counted>("Native", &gNativeCounted);
  }
};

// Delete destroys the instance, swaps its metatable for '$deleted_mt$' and drops it from
// '$instantiations_table$'.
TEST_F(LifetimeTest, DeleteDestroysOnceAndLeavesADeadObject) {
  EXPECT_EQ(Run("c = Counted(5)"), "");
  EXPECT_EQ(Counted::sLive, 1);
  EXPECT_EQ(Eval("_G['$instantiations_table$'][c]"), "true");
  EXPECT_EQ(Run("delete(c)"), "");
  EXPECT_EQ(Counted::sLive, 0);
  EXPECT_EQ(Counted::sDestroyed, 1);
  EXPECT_EQ(Eval("getmetatable(c) == _G['$deleted_mt$']"), "true");
  EXPECT_EQ(Eval("_G['$instantiations_table$'][c]"), "nil");
  // The written text, then the class and the member the script used.
  const std::pair<std::string, std::string> uses[] = {{"c:Get()", "Get"},
                                                      {"c.value", "value"},
                                                      {"(function() c.value = 1 end)()", "value"},
                                                      {"c.anything", "anything"}};
  for (const auto& [use, member] : uses) {
    EXPECT_TRUE(Contains(Eval(use), "class has been deleted, unable to access class members: Counted has been deleted (" +
                                        member + ")"))
        << use << " gave " << Eval(use);
  }
  // The collector later finds the dead object and does not destroy it a second time, so sDestroyed
  // stays 1.
  FullCollect();
  EXPECT_EQ(Counted::sDestroyed, 1);
}

TEST_F(LifetimeTest, DeleteTwiceFollowsTheMultiDeletePolicy) {
  Run("c = Counted(1) delete(c)");
  EXPECT_TRUE(Contains(Eval("delete(c)"), "unable to delete userdata type 'unknown', no gc event found (multiple delete?)\n"));
  // A table entry in '$deleted_stack_traces$' is added to the multiple-delete error as its trace
  // text.
  Run("_G['$deleted_stack_traces$'] = {} d = Counted(2) delete(d) _G['$deleted_stack_traces$'][d] = 'deleted at line 7'");
  EXPECT_TRUE(Contains(Eval("delete(d)"), "(multiple delete?)\ndeleted at line 7"));
  // With ALLOW_MULTI_DELETE set, a repeat delete returns nothing and destroys nothing, so
  // sDestroyed counts only c and d.
  Run("ALLOW_MULTI_DELETE = true");
  EXPECT_EQ(Eval("select('#', delete(c))"), "0");
  EXPECT_EQ(Counted::sDestroyed, 2);
}

TEST_F(LifetimeTest, DeleteRejectsWrongUse) {
  struct Case {
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {"delete()", "incorrect usage of function 'delete', must only delete one object at a time"},
      {"delete(Counted(1), Counted(2))", "incorrect usage of function 'delete', must only delete one object at a time"},
      {"delete(5)", "incorrect usage of function 'delete', unable to delete type 'number'"},
      {"delete(nil)", "incorrect usage of function 'delete', unable to delete type 'nil'"},
      {"delete(newproxy(false))", "unable to delete userdata type (no metatable/gc event found)"},
      {"delete(Native)", "unable to delete userdata type 'Counted', no gc event found (multiple delete?)\n"},
      {"delete(NativeCounted())", "unable to delete userdata type 'Counted', no gc event found (multiple delete?)\n"},
  };
  for (const Case& c : cases) EXPECT_TRUE(Contains(Run(c.code), c.message)) << c.code << ": " << Run(c.code);
  // A plain table is accepted by delete without error.
  EXPECT_EQ(Run("delete({})"), "");
  EXPECT_EQ(gNativeCounted.value, 42);
}

// __gc read from an instance is the class's destructor closure. It destroys only a live,
// script-owned Counted, and a second call on the same instance is an error.
TEST_F(LifetimeTest, DestructorClosureAcceptsOnlyLiveInstancesOfItsClass) {
  S().BindClass<Vec3>("Vec3");
  S().BindConstructor<Vec3, float, float, float>("float x, float y, float z");
  Run("c = Counted(1) v = Vec3(1, 2, 3) gc = c.__gc");
  EXPECT_EQ(Eval("type(gc)"), "function");
  struct Case {
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      // A reference to an engine-owned object: refused, nothing is destroyed.
      {"gc(Native)", "unknown destructor type did not match class type 'Counted'"},
      {"Native.__gc(Native)", "unknown destructor type did not match class type 'Counted'"},
      {"gc(v)", "unknown destructor type did not match class type 'Counted'"},
      {"gc(5)", "unknown destructor type did not match class type 'Counted'"},
      {"gc(newproxy(true))", "unknown destructor type did not match class type 'Counted'"},
  };
  for (const Case& c : cases) EXPECT_TRUE(Contains(Run(c.code), c.message)) << c.code;
  EXPECT_EQ(gNativeCounted.value, 42);
  EXPECT_EQ(Counted::sDestroyed, 0);
  EXPECT_EQ(Run("gc(c)"), "");
  EXPECT_EQ(Counted::sDestroyed, 1);
  EXPECT_TRUE(Contains(Run("gc(c)"), "unknown destructor error for class 'Counted' (already called delete on class?)"));
}

TEST_F(LifetimeTest, UnreachableInstancesAreCollectedExactlyOnce) {
  // The 50 loop locals are unreachable once the chunk ends, and keep stays reachable.
  Run("for i = 1, 50 do local c = Counted(i) end keep = Counted(7)");
  EXPECT_EQ(Counted::sLive, 51);
  FullCollect();
  EXPECT_EQ(Counted::sLive, 1);
  EXPECT_EQ(Counted::sDestroyed, 50);
  // After the collection one entry is left in the table, so the table did not keep the 50 dropped
  // instances alive.
  EXPECT_EQ(Eval("(function() local n = 0 for k in pairs(_G['$instantiations_table$']) do n = n + 1 end return n end)()"),
            "1");
  Run("delete(keep) keep = nil");
  FullCollect();
  EXPECT_EQ(Counted::sDestroyed, 51);
  EXPECT_EQ(Counted::sLive, 0);
}

// The collector sees only the small blocks; told what each instance holds, it destroys big
// instances a script drops every frame within a frame or two instead of piling them up.
TEST_F(LifetimeTest, DroppedInstancesAreCollectedInStepWithTheMemoryTheyHold) {
  S().BindClass<Hoard>("Hoard");
  S().BindConstructor<Hoard, int>("int size");
  S().ReportNativeSize<Hoard, &HoardBytes>();
  // Each call drops a Hoard holding 1 MiB. FullCollect first clears anything left from setup, so
  // the peak counts only the loop's instances.
  ASSERT_EQ(Run("function Frame() local dropped = Hoard(1024 * 1024) end"), "");
  FullCollect();
  int most = 0;
  for (int frame = 0; frame < 100; ++frame) {
    ASSERT_EQ(Run("Frame()"), "");
    most = std::max(most, Hoard::sLive);
  }
  // A peak of at most 3 live Hoards over 100 frames shows the reported size keeps collection in
  // step with the drops.
  EXPECT_LE(most, 3);
  EXPECT_GE(most, 1);
}

TEST_F(LifetimeTest, ClosingTheStateDestroysTheRemainingInstances) {
  {
    // A Scripting owned by this block. The path gives it no essentials scripts to load.
    Scripting scripting(nullptr, &Capture, "no-essentials-here/");
    scripting.BindClass<Counted>("Counted");
    scripting.BindConstructor<Counted, int>("int value");
    scripting.RunString("a = Counted(1) b = Counted(2) delete(b)");
    EXPECT_EQ(Counted::sLive, 1);
  }
  // Closing the state destroyed a. Together with the explicit delete of b, that gives 2.
  EXPECT_EQ(Counted::sLive, 0);
  EXPECT_EQ(Counted::sDestroyed, 2);
}

TEST_F(LifetimeTest, ReferencesNeverOwnTheirObjects) {
  EXPECT_EQ(Eval("Native:Get()"), "42");
  EXPECT_EQ(Eval("NativeCounted():Get()"), "42");
  EXPECT_EQ(Eval("getmetatable(NativeCounted()) == debug.getregistry().Counted_ref"), "true");
  // The 20 temporary references and the cleared Native global leave only unowned references for
  // the collector, which destroys none of them.
  Run("for i = 1, 20 do NativeCounted() end Native = nil");
  FullCollect();
  EXPECT_EQ(Counted::sDestroyed, 0);
  EXPECT_EQ(gNativeCounted.value, 42);
}

TEST_F(LifetimeTest, DestructableTablesAreTornDownOnceByDeleteOrCollection) {
  // 'native' keeps the original delete, and the replacement sends tables to delete_table while
  // everything else goes to the original.
  Run("torn = {} "
      "function delete_table(t) torn[#torn + 1] = t.name end "
      "local native = delete "
      "delete = function(o) if type(o) == 'table' then delete_table(o) else native(o) end end "
      "p = _G['$make_destructable_table$']({name = 'first'}) "
      "q = _G['$make_destructable_table$']({name = 'second'})");
  EXPECT_EQ(Eval("p.name"), "first");
  EXPECT_EQ(Run("p.extra = 5"), "");
  EXPECT_EQ(Eval("p.extra"), "5");
  EXPECT_EQ(Run("delete(p)"), "");
  EXPECT_EQ(Eval("torn[1]"), "first");
  EXPECT_TRUE(Contains(Eval("p.name"), "class has been deleted, unable to access class members"));
  EXPECT_TRUE(Contains(Run("delete(p)"), "(multiple delete?)"));
  // Dropping q lets collection, and not delete, run delete_table for 'second'.
  Run("q = nil");
  FullCollect();
  EXPECT_EQ(Eval("torn[2]"), "second");
  EXPECT_EQ(Eval("#torn"), "2");
}

}  // namespace
}  // namespace Nimbic::Testing
