// A memory error raised while a call's result is pushed must not skip the destructors of the
// argument holders (Lua raises with longjmp): the result is pushed only after they are gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BindingFixture.h"
#include "ConvertedArgument.h"

namespace Nimbic::Testing {
namespace {

std::string Describe(const Grown& grown, const std::string& label) {
  return label + " grown to " + std::to_string(grown.value) + ", a text too long for any small-string buffer";
}

// Delegates to Lua's own allocator until armed; then refuses every request that needs memory.
struct FailingAllocator {
  lua_Alloc original = nullptr;
  void* originalData = nullptr;
  bool armed = false;

  static void* Allocate(void* user, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* self = static_cast<FailingAllocator*>(user);
    if (self->armed && newSize > oldSize) return nullptr;
    return self->original(self->originalData, block, oldSize, newSize);
  }
};

class MemoryErrorTest : public BindingFixture {
 protected:
  MemoryErrorTest() {
    BindConvertedArgument(S());
    S().BindFunction("Describe", &Describe);
    mAllocator.original = lua_getallocf(L(), &mAllocator.originalData);
    lua_setallocf(L(), &FailingAllocator::Allocate, &mAllocator);
  }
  ~MemoryErrorTest() override { lua_setallocf(L(), mAllocator.original, mAllocator.originalData); }

  FailingAllocator mAllocator;
};

TEST_F(MemoryErrorTest, AResultThatCannotBePushedLeavesNoArgumentHolderBehind) {
  // The failing call makes a text never seen before, so pushing it needs new memory.
  ASSERT_EQ(Run("seed = Seed() label = string.rep('a label that is long as well ', 3) unseen = label .. '!'"), "");
  EXPECT_TRUE(Contains(Eval("Describe(seed, label)"), "grown to 0"));
  ASSERT_EQ(Grown::sLive, 0);

  lua_getglobal(L(), "Describe");
  lua_getglobal(L(), "seed");
  lua_getglobal(L(), "unseen");
  mAllocator.armed = true;
  const int status = lua_pcall(L(), 2, 1, 0);
  mAllocator.armed = false;
  EXPECT_EQ(status, LUA_ERRMEM);
  lua_settop(L(), 0);
  EXPECT_EQ(Grown::sLive, 0) << "the converted argument was destroyed before the push failed";
  // (The string holder is checked by the leak sanitizer at exit.)
  EXPECT_TRUE(Contains(Eval("Describe(seed, 'again')"), "again grown to 0")) << "the state is still usable";
}

}  // namespace
}  // namespace Nimbic::Testing
