// Calling a bound function, method or member must not allocate: scripts make such calls many
// times a frame, and every allocation is later work for the collector. The state's allocator is
// replaced by one that counts the requests that need memory.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "BindingTestTypes.h"
#include "engine/TrackedObject.h"

namespace Nimbic::Testing {
namespace {

int Twice(int value) { return 2 * value; }
int Sum3(int a, int b, int c) { return a + b + c; }
float Length(const Vec3& v) { return v.x + v.y + v.z; }
Vec3& ScaleBy(Vec3& v, float factor) {
  v.Scale(factor);
  return v;
}
const Vec3& Larger(const Vec3& a, const Vec3& b) { return a.Sum() >= b.Sum() ? a : b; }

struct Tracked : TrackedObject {
  int value = 3;
  int Get() const { return value; }
};
struct Store {
  Tracked tracked;
  Holder holder;
  Tracked& GetTracked() { return tracked; }
};

struct CountingAllocator {
  lua_Alloc original = nullptr;
  void* originalData = nullptr;
  int growths = 0;

  static void* Allocate(void* user, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* self = static_cast<CountingAllocator*>(user);
    if (newSize > oldSize || (block == nullptr && newSize > 0)) ++self->growths;
    return self->original(self->originalData, block, oldSize, newSize);
  }
};

class CallAllocationTest : public BindingFixture {
 protected:
  CallAllocationTest() {
    S().BindClass<Vec3>("Vec3");
    S().BindConstructor<Vec3, float, float, float>("float x, float y, float z");
    S().BindMethod<Vec3>("Sum", &Vec3::Sum);
    S().BindMethod<Vec3>("Scale", &Vec3::Scale);
    S().BindMethod<Vec3>("ScaleBy", &ScaleBy);
    S().BindMember<Vec3>("x", &Vec3::x);
    S().BindClass<Counted>("Counted");
    S().BindMethod<Counted>("Add", static_cast<int (Counted::*)(int) const>(&Counted::Add));
    S().BindMethod<Counted>("Add", static_cast<int (Counted::*)(int, int) const>(&Counted::Add));
    S().BindClass<Holder>("Holder");
    S().BindMember<Holder>("count", &Holder::count);
    S().BindClass<Tracked>("Tracked");
    S().BindMethod<Tracked>("Get", &Tracked::Get);
    S().BindClass<Store>("Store");
    S().BindMethod<Store>("GetTracked", &Store::GetTracked);
    S().BindFunction("Twice", &Twice);
    S().BindFunction("Sum3", &Sum3);
    S().BindFunction("Length", &Length);
    S().BindFunction("Larger", &Larger);
    S().AllowConversion<Vec2, Vec3>();
    S().AddGlobalReference<Store>("Shop", &mStore);
    S().AddGlobalReference<Counted>("Native", &mCounted);
    S().AddGlobalReference<Holder>("Held", &mStore.holder);
    S().BindOperator<Vec3>("__add", +[](const Vec3& a, const Vec3& b) { return Vec3(a.x + b.x, a.y + b.y, a.z + b.z); });
    S().BindOperator<Vec3>("__eq", +[](const Vec3& a, const Vec3& b) { return a.Sum() == b.Sum(); });
  }

  // Growth requests made while body runs 1000 times, after one warm-up run.
  int GrowthsOf(const std::string& body) {
    const std::string code = "local v = Vec3(1, 2, 3) local t = Shop:GetTracked() local f = Twice "
                             "return function() local s = 0 for i = 1, 1000 do " +
                             body + " end return s end";
    EXPECT_EQ(luaL_loadstring(L(), code.c_str()), 0);
    EXPECT_EQ(lua_pcall(L(), 0, 1, 0), 0);
    const int loop = luaL_ref(L(), LUA_REGISTRYINDEX);
    auto run = [&] {
      lua_rawgeti(L(), LUA_REGISTRYINDEX, loop);
      const int status = lua_pcall(L(), 0, 0, 0);
      EXPECT_EQ(status, 0) << body << ": " << (status ? lua_tostring(L(), -1) : "");
      lua_settop(L(), 0);
    };
    run();
    FullCollect();
    CountingAllocator counting;
    counting.original = lua_getallocf(L(), &counting.originalData);
    lua_setallocf(L(), &CountingAllocator::Allocate, &counting);
    run();
    lua_setallocf(L(), counting.original, counting.originalData);
    luaL_unref(L(), LUA_REGISTRYINDEX, loop);
    return counting.growths;
  }

  Store mStore;
  Counted mCounted{5};
};

TEST_F(CallAllocationTest, CallsAndMemberAccessAllocateNothing) {
  for (const char* body : {
           "s = s + Twice(i)",                 // free function found as a global
           "s = s + f(i)",                     // the same dispatcher kept in a local
           "s = s + Sum3(i, 2, 3)",            // several arguments
           "s = s + Length(v)",                // a class argument
           "s = s + v:Sum()",                  // method on an instance
           "v:Scale(1)",                       // void method
           "v:ScaleBy(1):ScaleBy(1)",          // chaining: the value itself comes back
           "s = s + Larger(v, v):Sum()",       // a reference result where an argument may be converted
           "s = s + Native:Add(i) + Native:Add(i, 1)",  // overloads through a global reference
           "s = s + t:Get()",                  // method through a tracked reference
           "s = s + v.x",                      // getter
           "v.x = i",                          // setter
           "Held.count = i s = s + Held.count",  // member through a reference
           "if v == v then s = s + 1 end",     // an operator with a plain result
       }) {
    EXPECT_EQ(GrowthsOf(body), 0) << body;
  }
}

// An operator on values allocates its result and nothing else.
TEST_F(CallAllocationTest, AnOperatorAllocatesOnlyItsResult) { EXPECT_EQ(GrowthsOf("local w = v + v"), 1000); }

// The check above can fail: a call that builds a new object is seen allocating.
TEST_F(CallAllocationTest, TheCountSeesAnAllocatingCall) {
  EXPECT_GE(GrowthsOf("local w = Vec3(i, 2, 3)"), 1000);
  EXPECT_GE(GrowthsOf("local r = Shop:GetTracked()"), 1000);
}

}  // namespace
}  // namespace Nimbic::Testing
