// Deserialize reads datagrams from anyone: a small hostile payload must not keep much memory
// alive. A counting allocator measures what a decoded value really holds.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include <cstdlib>
#include <string>
#include <vector>

#include "SerializerFixture.h"

namespace Nimbic {
namespace {

// Bytes a script state holds now, and the most it held since the peak was last reset.
struct AllocationCount {
  std::size_t inUse = 0;
  std::size_t peak = 0;
};

void* CountingAlloc(void* user, void* block, std::size_t oldSize, std::size_t newSize) {
  auto& count = *static_cast<AllocationCount*>(user);
  if (newSize == 0) {
    std::free(block);
    count.inUse -= oldSize;
    return nullptr;
  }
  void* moved = std::realloc(block, newSize);
  if (!moved) return nullptr;
  count.inUse = count.inUse - oldSize + newSize;
  if (count.inUse > count.peak) count.peak = count.inUse;
  return moved;
}

class SerializerMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogForTesting();
    L = lua_newstate(CountingAlloc, &mCount);
    luaL_openlibs(L);
    OpenSerializer(L);
    // The globals exist before measuring, so setting them never grows the globals table.
    luaL_dostring(L, "input = '' decoded = false");
  }
  void TearDown() override {
    lua_close(L);
    ResetLogForTesting();
  }

  // Decodes input into the global "decoded" and answers what the value keeps alive after a full
  // collection, and the most the call added at any moment.
  struct Cost {
    std::size_t kept;
    std::size_t peak;
  };
  Cost Decode(const std::string& input) {
    lua_pushlstring(L, input.data(), input.size());
    lua_setglobal(L, "input");
    lua_gc(L, LUA_GCCOLLECT, 0);
    const std::size_t before = mCount.inUse;
    mCount.peak = before;
    lua_getglobal(L, "Deserialize");
    lua_getglobal(L, "input");
    EXPECT_EQ(lua_pcall(L, 1, 1, 0), 0);
    lua_setglobal(L, "decoded");
    const std::size_t peak = mCount.peak - before;
    lua_gc(L, LUA_GCCOLLECT, 0);
    return {mCount.inUse - before, peak};
  }

  bool Truth(const char* chunk) {
    if (luaL_dostring(L, chunk) != 0) {
      ADD_FAILURE() << lua_tostring(L, -1);
      return false;
    }
    const bool truth = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return truth;
  }

  AllocationCount mCount;
  lua_State* L = nullptr;
};

// One table whose pairs are empty tables keyed by empty tables, filled to size bytes: two
// tables for every four input bytes.
std::string EmptyTablePairs(std::size_t size) {
  std::string bytes = "\x05";
  while (bytes.size() + 4 + 1 <= size) bytes += Hex("05 06 05 06");
  return bytes + '\x06';
}

// Tables nested as values under the key true, never closed: a table and a pair per two bytes.
std::string OpenChain(std::size_t levels) {
  std::string bytes;
  for (std::size_t i = 0; i < levels; ++i) bytes += Hex("05 01");
  return bytes;
}

TEST_F(SerializerMemoryTest, CraftedInputKeepsAtMost64BytesPerInputByte) {
  for (const std::size_t size : {std::size_t{1024}, std::size_t{8192}}) {
    SCOPED_TRACE(size);
    const std::string input = EmptyTablePairs(size);
    const Cost cost = Decode(input);
    EXPECT_TRUE(Truth("local n = 0 for k, v in pairs(decoded) do n = n + 1 end return n > 0"))
        << "a payload within the bound decodes in full";
    EXPECT_LE(cost.kept, 64 * input.size());
    // The peak adds what a rehash briefly holds twice, at most the outer table's node array.
    EXPECT_LE(cost.peak, 64 * input.size() + 40 * input.size() / 4);
  }
}

TEST_F(SerializerMemoryTest, InputThatWouldAllocateMoreIsRefusedWithOneLogLine) {
  std::vector<std::string> logged;
  AddLogListener([](const char* text, void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(text); },
                 &logged);
  const std::string input = OpenChain(kSerializedDepthLimit);
  for (int call = 0; call < 2; ++call) {
    const Cost cost = Decode(input);
    EXPECT_TRUE(Truth("return decoded == nil"));
    EXPECT_LE(cost.kept, 64 * input.size());
  }
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0],
            "Network Serializer: Deserialize refused an input that would allocate more than 64 bytes per input byte\n");
}

TEST_F(SerializerMemoryTest, OrdinaryPayloadsStayWellWithinTheBound) {
  ASSERT_TRUE(Truth(R"(
    local t = {name = "player", pos = {1.5, 2.5, 3.5}, alive = true, items = {}}
    for i = 1, 50 do t.items[i] = {id = i, label = "item" .. i} end
    payload = Serialize(t)
    return true)"));
  lua_getglobal(L, "payload");
  std::size_t size = 0;
  const char* text = lua_tolstring(L, -1, &size);
  const std::string payload(text, size);
  lua_pop(L, 1);
  const Cost cost = Decode(payload);
  EXPECT_TRUE(Truth("return decoded.name == 'player' and decoded.items[50].label == 'item50'"));
  EXPECT_LE(cost.kept, 16 * payload.size());
}

}  // namespace
}  // namespace Nimbic
