// The wire format: the exact bytes each value encodes to, and back.
#include "SerializerFixture.h"

#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

using SerializerFormatTest = SerializerFixture;

// Pairs a script expression with its expected encoding, written as hex for Hex() to turn into
// bytes.
struct ByteVector {
  const char* expression;
  const char* bytes;
};

// One entry at most per table, so the traversal order cannot change the bytes.
const ByteVector kByteVectors[] = {
    {"nil", "00"},
    {"true", "01"},
    {"false", "02"},
    {"1", "04 00 00 00 00 00 00 F0 3F"},
    {"-2.5", "04 00 00 00 00 00 00 04 C0"},
    {"-0.0", "04 00 00 00 00 00 00 00 80"},
    {"1/0", "04 00 00 00 00 00 00 F0 7F"},
    {"2^53 + 2", "04 01 00 00 00 00 00 40 43"},
    {"'abc'", "03 03 00 00 00 61 62 63"},
    {"''", "03 00 00 00 00"},
    {"'a\\0b'", "03 03 00 00 00 61 00 62"},
    {"{}", "05 06"},
    {"{x = true}", "05 03 01 00 00 00 78 01 06"},
    {"{[true] = false}", "05 01 02 06"},
    {"{'v'}", "05 04 00 00 00 00 00 00 F0 3F 03 01 00 00 00 76 06"},
    {"{{}}", "05 04 00 00 00 00 00 00 F0 3F 05 06 06"},
    {"{[{}] = 1}", "05 05 06 04 00 00 00 00 00 00 F0 3F 06"},
    {"{a = {b = {}}}", "05 03 01 00 00 00 61 05 03 01 00 00 00 62 05 06 06 06"},
};

TEST_F(SerializerFormatTest, ValuesEncodeToTheWireBytesAndDecodeBackToThem) {
  for (const ByteVector& vector : kByteVectors) {
    SCOPED_TRACE(vector.expression);
    const std::string expected = Hex(vector.bytes);
    // The encoding must match byte for byte. The second check decodes those bytes and encodes the
    // result again, which must reproduce them.
    EXPECT_EQ(ToHex(Text(std::string("return Serialize(") + vector.expression + ")")), ToHex(expected));
    SetGlobalBytes("input", expected);
    EXPECT_EQ(ToHex(Text("return Serialize(Deserialize(input))")), ToHex(expected));
  }
}

TEST_F(SerializerFormatTest, DecodedValuesEqualTheEncodedOnes) {
  // 0/0 passes only because 'same' treats NaN as equal to NaN. The string checks that NUL and byte
  // 255 survive.
  const char* expressions[] = {"true", "false", "0", "-1e300", "0/0", "'x\\0\\255y'", "{1, 'two', {3}, x = {y = false}}"};
  for (const char* expression : expressions) {
    SCOPED_TRACE(expression);
    EXPECT_TRUE(Truth(std::string("local v = ") + expression + " return same(Deserialize(Serialize(v)), v)"));
  }
  // Decoding the encoding of nil must give exactly one result, not none.
  EXPECT_TRUE(Truth("return Deserialize(Serialize(nil)) == nil and select('#', Deserialize(Serialize(nil))) == 1"));
}

TEST_F(SerializerFormatTest, TheLastArgumentIsTheOneEncodedAndDecoded) {
  // Only 'abc', the last of three arguments, reaches the output.
  EXPECT_EQ(ToHex(Text("return Serialize(1, {}, 'abc')")), "03 03 00 00 00 61 62 63");
  // Deserialize also reads only its last argument, here the encoding of true.
  EXPECT_TRUE(Truth("return Deserialize(Serialize(false), Serialize(true)) == true"));
}

TEST_F(SerializerFormatTest, AnUncodableOrMissingTopLevelValueGivesTheEmptyStringWithoutReport) {
  // The empty expression calls Serialize with no argument. Each case must return "" while writing
  // nothing to stdout or to the log.
  const char* expressions[] = {"", "print", "newproxy(false)", "coroutine.create(function() end)"};
  for (const char* expression : expressions) {
    SCOPED_TRACE(expression);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Text(std::string("return Serialize(") + expression + ")"), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
  EXPECT_TRUE(sLogged.empty());
}

TEST(SerializerRegistration, TheScriptEngineOffersSerializeAndDeserialize) {
  // Start-up reports of the game's essentials scripts are not this test's concern.
  Scripting scripting(nullptr, [](const char*, void*) {}, "../assets/scripts/");
  lua_State* L = scripting.GetState();
  // This runs in the engine's own state, not the fixture's bare one, to show that both globals are
  // registered there.
  ASSERT_EQ(luaL_dostring(L, "return Deserialize(Serialize({answer = 42})).answer"), 0) << lua_tostring(L, -1);
  EXPECT_EQ(lua_tonumber(L, -1), 42);
}

}  // namespace
}  // namespace Nimbic
