// Script errors that cross the binding layer's native frames. PUC Lua raises with longjmp,
// which skips C++ destructors; LuaJIT unwinds the frames as a foreign exception, which runs
// them but also meets every catch (...) on the way. Both must leave the state usable and
// nothing behind (the sanitizer build checks the memory).
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "ConvertedArgument.h"

namespace Nimbic::Testing {
namespace {

lua_State* gState = nullptr;

// A native target that raises a script error itself, from inside the guarded phase.
int RaiseFromNative(const Grown& grown) {
  return luaL_error(gState, "raised by the native target holding %d", grown.value);
}

int Twice(int value) { return 2 * value; }

class NativeFrameErrorTest : public BindingFixture {
 protected:
  NativeFrameErrorTest() {
    gState = L();
    BindConvertedArgument(S());
    S().BindFunction("RaiseFromNative", &RaiseFromNative);
    S().BindFunction("Twice", &Twice);
  }
  ~NativeFrameErrorTest() override { gState = nullptr; }
};

TEST_F(NativeFrameErrorTest, AnErrorRaisedByTheTargetReachesTheScriptThatCalled) {
  if (!kLuaJit) GTEST_SKIP() << "longjmp would skip the holder of the converted argument: targets must not raise on PUC Lua";
  ASSERT_EQ(Run("seed = Seed()"), "");
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(Contains(Eval("select(2, pcall(RaiseFromNative, seed))"), "raised by the native target holding 0"));
    EXPECT_EQ(Grown::sLive, 0) << "the converted argument was destroyed on the way out";
  }
  EXPECT_EQ(Eval("Twice(21)"), "42") << "the state is still usable";
}

TEST_F(NativeFrameErrorTest, ArgumentErrorsRaisedFromAHotLoopLeaveTheStateUsable) {
  // Hot enough for LuaJIT to record traces around the calls; the last call of each round fails
  // its argument check.
  const std::string code = R"(
    sum, failures = 0, 0
    for round = 1, 20 do
      local ok, text = pcall(function()
        for i = 1, 300 do sum = sum + Twice(i < 300 and i or true) end
      end)
      if not ok and text:find("[int] number", 1, true) then failures = failures + 1 end
    end
  )";
  ASSERT_EQ(Run(code), "");
  EXPECT_EQ(Eval("failures"), "20");
  EXPECT_EQ(Eval("sum"), std::to_string(20 * 299 * 300));
  EXPECT_EQ(Eval("Twice(21)"), "42");
}

}  // namespace
}  // namespace Nimbic::Testing
