// Tables: generated round trips, cycles, shared sub-tables and values that cannot be encoded.
#include <cmath>
#include <limits>
#include <random>

#include "SerializerFixture.h"

namespace Nimbic {
namespace {

using SerializerTableTest = SerializerFixture;

// Builds random tables of strings (embedded zeros included), numbers, booleans and nested
// tables on the script stack, keeping their encoding within a byte budget.
class TableGenerator {
 public:
  // Each seed fixes the whole sequence of draws, so a failure reported under SCOPED_TRACE(seed)
  // rebuilds the same table.
  TableGenerator(lua_State* L, unsigned seed) : mL(L), mRandom(seed) {}

  // Leaves exactly one new table on the stack. The budget is shared by reference across every
  // nesting level, so a nested table spends from what its parent has left. Each pair pushes a key,
  // then a value, and lua_rawset pops both into the table at -3.
  void PushTable(int depth, int& budget) {
    lua_newtable(mL);
    // Every table is charged two bytes whatever it holds, so even empty nested tables drain the
    // shared budget.
    budget -= 2;
    const int pairs = Pick(0, 12);
    // The 64-byte floor leaves room for one more flat pair. The dearest key and non-table value
    // cost 29 + 29 = 58 by the charges below.
    for (int i = 0; i < pairs && budget > 64; ++i) {
      PushKey(budget);
      PushValue(depth, budget);
      // lua_rawset bypasses metamethods. A repeated key overwrites the earlier pair, which is
      // likely with the boolean keys and the keys 1 to 8. The table can then hold fewer pairs than
      // were charged, so the budget only overestimates.
      lua_rawset(mL, -3);
    }
  }

 private:
  // Both bounds are inclusive. Each call builds a fresh distribution over the one shared engine,
  // so the draw order alone decides the table.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

  void PushString(int& budget) {
    // Lengths run from 0 to 24, and every byte from 0 to 255 may appear, zero included.
    // lua_pushlstring takes the length explicitly, so embedded zeros are not cut off.
    std::string text(static_cast<std::size_t>(Pick(0, 24)), '\0');
    for (char& c : text) c = static_cast<char>(Pick(0, 255));
    lua_pushlstring(mL, text.data(), text.size());
    // Five bytes plus the length: the longest string, 24 bytes, is charged 29.
    budget -= 5 + static_cast<int>(text.size());
  }

  void PushNumber(int& budget) {
    // Edge doubles: both signed zeros, infinity, and extremes of magnitude and precision.
    static const double kSpecial[] = {0.0, -0.0, 1.0, -1.0, 0.1, 1e308, -4.9e-324,
                                      std::numeric_limits<double>::infinity(), 9007199254740993.0};
    // Choice 0 takes a special value and 1 a small integer, each a quarter of the time. Choices 2
    // and 3 take a uniform real, half the time in all.
    const int choice = Pick(0, 3);
    if (choice == 0) {
      lua_pushnumber(mL, kSpecial[Pick(0, std::size(kSpecial) - 1)]);
    } else if (choice == 1) {
      lua_pushnumber(mL, Pick(-1000, 1000));
    } else {
      lua_pushnumber(mL, std::uniform_real_distribution<double>(-1e6, 1e6)(mRandom));
    }
    budget -= 9;
  }

  void PushKey(int& budget) {
    switch (Pick(0, 3)) {
      case 0: PushString(budget); break;
      case 1: PushNumber(budget); break;
      // Keys 1 to 8 give small dense integer keys alongside the scattered number and string keys.
      case 2: lua_pushnumber(mL, Pick(1, 8)), budget -= 9; break;  // fills the array part
      default: lua_pushboolean(mL, Pick(0, 1)), budget -= 1; break;
    }
  }

  void PushValue(int depth, int& budget) {
    // Below depth 5 the range is 0 to 5, so cases 4 and 5 nest a table. At depth 5 only 0 to 3 can
    // come up. Starting from PushTable(1, ...), tables therefore nest at most five deep.
    switch (Pick(0, depth < 5 ? 5 : 3)) {
      case 0: PushString(budget); break;
      case 1: PushNumber(budget); break;
      case 2: lua_pushboolean(mL, Pick(0, 1)), budget -= 1; break;
      // NaN is drawn only as a value, never as a key; Lua refuses NaN as a table index.
      case 3: lua_pushnumber(mL, std::nan("")), budget -= 9; break;
      default: PushTable(depth + 1, budget); break;
    }
  }

  lua_State* mL;
  std::mt19937 mRandom;
};

TEST_F(SerializerTableTest, GeneratedTablesComeBackEqual) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    // Clears anything a previous seed left, so the generated table is the only value on the stack
    // before lua_setglobal pops it.
    lua_settop(L, 0);
    int budget = static_cast<int>(kSerializedSizeLimit) - 16;
    TableGenerator(L, seed).PushTable(1, budget);
    lua_setglobal(L, "original");
    // Equal content encodes to the same length whatever order the traversal takes.
    EXPECT_TRUE(Truth(R"(
      local bytes = Serialize(original)
      local copy = Deserialize(bytes)
      return #bytes <= 8192 and same(copy, original) and #Serialize(copy) == #bytes)"));
  }
}

// Both fields name one table, but each is encoded in full, so decoding yields two equal tables; ~=
// compares identity.
TEST_F(SerializerTableTest, SharedSubTablesComeBackAsSeparateCopies) {
  EXPECT_TRUE(Truth(R"(
    local shared = {1, 2, name = 'shared'}
    local copy = Deserialize(Serialize({a = shared, b = shared}))
    return same(copy.a, shared) and same(copy.b, shared) and copy.a ~= copy.b)"));
}

// Covers a self-reference, a two-table loop, a table used as its own key and a cycle three levels
// down.
TEST_F(SerializerTableTest, CyclesAreRefused) {
  const char* cycles[] = {
      "local t = {} t.self = t return t",
      "local a, b = {}, {} a.b = b b.a = a return a",
      "local t = {} t[t] = 1 return t",
      "local t = {} t.x = {y = {z = t}} return t",
  };
  for (const char* cycle : cycles) {
    SCOPED_TRACE(cycle);
    EXPECT_NE(ErrorOf(std::string("Serialize((function() ") + cycle + " end)())").find("cycles cannot be encoded"),
              std::string::npos);
  }
}

TEST_F(SerializerTableTest, AnUncodablePairIsLeftOutAndReported) {
  struct Case {
    const char* expression;
    const char* decoded;  // what Deserialize must give back
    const char* typeName;
  };
  const Case cases[] = {
      {"{f = print}", "{}", "function"},
      {"{[print] = 1}", "{}", "function"},
      {"{u = newproxy(false)}", "{}", "userdata"},
      {"{[coroutine.create(function() end)] = true}", "{}", "thread"},
      // The rest of that table is not encoded; the enclosing tables are, and stay valid.
      {"{1, 2, print, 4}", "{1, 2}", "function"},
      {"{inner = {1, print, 3}, after = true}", "{inner = {1}, after = true}", "function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // Starts each case with an empty log, so the single-entry comparison below sees only this
    // case's line.
    ResetLog();
    // Capture must begin before Truth runs the chunk, since the report is printed during
    // Serialize.
    testing::internal::CaptureStdout();
    const bool decoded = Truth(std::string("return same(Deserialize(Serialize(") + c.expression + ")), " +
                               c.decoded + ")");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(decoded);
    const std::string message =
        std::string("Invalid type [") + c.typeName + "] found in table (in function SerializeLuaTable)";
    EXPECT_EQ(output, "\n* Module: Network Serializer\n    File: serializer_test\n    Line: 1\n   Error: " + message +
                          "\n\n");
    EXPECT_EQ(sLogged, std::vector<std::string>{"Network Serializer: " + message +
                                                " (File: serializer_test, Line: 1)\n"});
  }
}

TEST_F(SerializerTableTest, ATableKeyKeepsItsPairWhenItsOwnContentIsLeftOut) {
  testing::internal::CaptureStdout();
  // The pair keyed by the emptied table stays in the expected bytes, and the function inside the
  // key is still reported.
  EXPECT_EQ(ToHex(Text("return Serialize({[{print}] = 'key'})")), "05 05 06 03 03 00 00 00 6B 65 79 06");
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Invalid type [function]"), std::string::npos);
}

}  // namespace
}  // namespace Nimbic
