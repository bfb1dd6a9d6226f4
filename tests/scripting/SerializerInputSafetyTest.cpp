// Deserialize reads bytes from the network: any input must decode safely to what can be used.
#include "SerializerFixture.h"

namespace Nimbic {
namespace {

using SerializerInputSafetyTest = SerializerFixture;

// Each case decodes 'input' and then encodes the result again. The bytes that come back show what
// survived.
struct DecodeCase {
  const char* name;
  const char* input;
  const char* reencoded;  // Serialize(Deserialize(input)); 00 is nil
};

// Wherever a value or table is cut or invalid, decoding keeps what it read before that point. A
// bad top-level value becomes nil, encoded as 00.
const DecodeCase kDecodeCases[] = {
    {"empty input", "", "00"},
    {"unknown tag", "07", "00"},
    {"end byte outside a table", "06", "00"},
    {"number cut short", "04 00 00 00 00 00 00 F0", "00"},
    {"string length cut short", "03 01 00 00", "00"},
    {"string shorter than its length", "03 05 00 00 00 61 62", "00"},
    {"huge string length", "03 FF FF FF FF 61", "00"},
    {"string length just past the end", "03 02 00 00 00 61", "00"},
    {"trailing bytes ignored", "01 FF 05", "01"},
    {"table without its end", "05", "05 06"},
    {"pairs kept up to a missing end", "05 03 01 00 00 00 61 01", "05 03 01 00 00 00 61 01 06"},
    {"nil key stops the table", "05 03 01 00 00 00 61 01 00 01 03 01 00 00 00 62 01 06",
     "05 03 01 00 00 00 61 01 06"},
    {"NaN key stops the table", "05 04 00 00 00 00 00 00 F8 7F 01 06", "05 06"},
    {"key without a value", "05 03 01 00 00 00 61 06", "05 06"},
    {"table key without a value", "05 05 06 06", "05 06"},
    {"key with a bad value", "05 03 01 00 00 00 61 09 06", "05 06"},
    {"key cut inside its string", "05 03 09 00 00 00 61", "05 06"},
    {"nil value is a plain assignment", "05 03 01 00 00 00 61 00 01 02 06", "05 01 02 06"},
    {"inner table cut short keeps what it read",
     "05 03 01 00 00 00 61 05 03 01 00 00 00 62 01 03 01 00 00 00 63",
     "05 03 01 00 00 00 61 05 03 01 00 00 00 62 01 06 06"},
    {"a later pair with the same key wins", "05 01 01 01 02 06", "05 01 02 06"},
};

TEST_F(SerializerInputSafetyTest, MalformedInputDecodesAsFarAsItIsValid) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    SetGlobalBytes("input", Hex(c.input));
    EXPECT_EQ(ToHex(Text("return Serialize(Deserialize(input))")), ToHex(Hex(c.reencoded)));
  }
}

TEST_F(SerializerInputSafetyTest, AnythingButOneStringGivesNil) {
  // Missing, nil, table, number and function arguments must all give nil rather than raise.
  const char* calls[] = {"Deserialize()", "Deserialize(nil)", "Deserialize({})", "Deserialize(1)", "Deserialize(print)"};
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    EXPECT_TRUE(Truth(std::string("local v = ") + call + " return v == nil"));
  }
}

// Nesting depth of a decoded chain t[1][1]...; 0 for a non-table.
constexpr const char* kDepthOf = R"(
  function depth_of(t)
    local n = 0
    while type(t) == 'table' do n = n + 1; t = t[1] end
    return n
  end)";

// Every level except the innermost writes a table start and then the encoding of 1 as its key, so
// the next table becomes its t[1]. One end byte per level closes them: NestedBytes(2) decodes to
// {{}}.
std::string NestedBytes(int levels) {
  std::string bytes;
  for (int i = 0; i < levels; ++i) bytes += (i + 1 < levels) ? Hex("05 04 00 00 00 00 00 00 F0 3F") : Hex("05");
  return bytes + std::string(static_cast<std::size_t>(levels), '\x06');
}

TEST_F(SerializerInputSafetyTest, NestingIsLimitedTheSameWayBothWays) {
  Run(kDepthOf);
  // chain(n) builds n nested tables: chain(1) is {} and chain(3) is {{{}}}.
  Run("function chain(n) local t = {} for i = 2, n do t = {t} end return t end");
  const std::string limit = std::to_string(kSerializedDepthLimit);
  const std::string over = std::to_string(kSerializedDepthLimit + 1);

  // A chain exactly at the depth limit survives a round trip with its depth intact.
  EXPECT_TRUE(Truth("return depth_of(Deserialize(Serialize(chain(" + limit + ")))) == " + limit));
  // One level more makes Serialize raise, naming the limit in its message.
  EXPECT_NE(ErrorOf("Serialize(chain(" + over + "))").find("nested deeper than " + limit), std::string::npos);

  // Hand-made input one level too deep keeps the levels within the limit.
  SetGlobalBytes("input", NestedBytes(kSerializedDepthLimit + 1));
  // Decoding does not raise on the same excess. It keeps the levels up to the limit.
  EXPECT_TRUE(Truth("return depth_of(Deserialize(input)) == " + limit));
}

TEST_F(SerializerInputSafetyTest, HostileNestingNeitherCrashesNorRaises) {
  Run(kDepthOf);
  // Every table is the key of the one before it.
  SetGlobalBytes("starts", std::string(kSerializedSizeLimit - 1, '\x05') + '\x06');
  EXPECT_TRUE(Truth("return type(Deserialize(starts)) == 'table'"));
  // Cutting 800 levels at the size limit drops most of the end bytes, yet depth is still capped at
  // the limit.
  SetGlobalBytes("chain", NestedBytes(800).substr(0, kSerializedSizeLimit));
  EXPECT_TRUE(Truth("return depth_of(Deserialize(chain)) == " + std::to_string(kSerializedDepthLimit)));
}

TEST_F(SerializerInputSafetyTest, InputOver8192BytesIsRefused) {
  // The 5 bytes from Hex plus 8187 characters come to exactly 8192.
  const std::string value = Hex("03 FB 1F 00 00") + std::string(8187, 'x');  // exactly 8192 bytes
  ASSERT_EQ(value.size(), 8192u);
  SetGlobalBytes("fits", value);
  // One byte over the limit is enough for refusal.
  SetGlobalBytes("over", value + '\x00');
  EXPECT_TRUE(Truth("return Deserialize(fits) == string.rep('x', 8187)"));
  EXPECT_TRUE(sLogged.empty());
  EXPECT_TRUE(Truth("return Deserialize(over) == nil"));
  // The refusal is reported through the log exactly once. The input that fits logs nothing.
  ASSERT_EQ(sLogged.size(), 1u);
  EXPECT_EQ(sLogged[0], "Network Serializer: Deserialize refused an input longer than 8192 bytes\n");
}

// Each case is sized so that its encoding is exactly 8192 bytes, and its grown version exactly one
// byte more.
struct SizeCase {
  const char* name;
  const char* expression;  // of a value whose encoding is 8192 bytes
  const char* grown;       // the same, one byte longer
};

TEST_F(SerializerInputSafetyTest, EncodingsUpTo8192BytesAreProducedAndLongerOnesRefused) {
  const SizeCase cases[] = {
      {"string", "string.rep('x', 8187)", "string.rep('x', 8188)"},
      {"table whose end byte is the last", "{s = string.rep('x', 8179)}", "{s = string.rep('x', 8180)}"},
      {"many numbers", "(function() local t = {} for i = 1, 454 do t[i] = i end t.x = 'abcdefg' return t end)()",
       "(function() local t = {} for i = 1, 454 do t[i] = i end t.x = 'abcdefgh' return t end)()"},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // At exactly 8192 bytes the value is produced and decodes back equal to the original.
    EXPECT_TRUE(Truth(std::string("local v = ") + c.expression + " return same(Deserialize(Serialize(v)), v) and #Serialize(v) == 8192"));
    // One byte more makes Serialize raise instead of returning a truncated encoding.
    EXPECT_NE(ErrorOf(std::string("Serialize(") + c.grown + ")").find("longer than 8192 bytes"), std::string::npos);
  }
}

}  // namespace
}  // namespace Nimbic
