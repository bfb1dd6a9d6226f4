#include "scripting/Serializer.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

extern "C" {
#include <lauxlib.h>
}

#include "engine/Log.h"
#include "scripting/ModuleError.h"

namespace Nimbic {
namespace {

static_assert(sizeof(lua_Number) == 8, "numbers travel as IEEE 754 doubles");

constexpr const char* kModuleName = "Network Serializer";

enum Tag : unsigned char {
  kTagNil = 0x00,
  kTagTrue = 0x01,
  kTagFalse = 0x02,
  kTagString = 0x03,
  kTagNumber = 0x04,
  kTagTable = 0x05,
  kTagTableEnd = 0x06,
};

constexpr std::uint32_t kLengthSize = 4;
constexpr std::uint32_t kNumberSize = 8;
// Room on the script stack one table level needs: the table, a key and a value.
constexpr int kStackPerLevel = 3;

// Why Serialize refused a value as a whole.
enum class Refusal { TooLong, TooDeep, Cycle };

// The work state of one Serialize call. Plain data only: the refusal is raised as a script
// error, which unwinds through this frame with longjmp.
struct Encoder {
  explicit Encoder(lua_State* state) : L(state) {}
  lua_State* L;
  std::uint32_t position = 0;
  int depth = 0;
  Refusal refusal = Refusal::TooLong;
  const void* path[kSerializedDepthLimit];  // the tables being encoded, outermost first
  unsigned char bytes[kSerializedSizeLimit];
};

bool IsEncodable(int type) {
  return type == LUA_TNIL || type == LUA_TBOOLEAN || type == LUA_TSTRING || type == LUA_TNUMBER ||
         type == LUA_TTABLE;
}

bool Refuse(Encoder& encoder, Refusal refusal) {
  encoder.refusal = refusal;
  return false;
}

bool Fits(const Encoder& encoder, std::size_t count) {
  return count <= kSerializedSizeLimit - encoder.position;
}

void PutByte(Encoder& encoder, unsigned char byte) { encoder.bytes[encoder.position++] = byte; }

void PutLittleEndian(Encoder& encoder, std::uint64_t value, std::uint32_t size) {
  for (std::uint32_t i = 0; i < size; ++i) PutByte(encoder, static_cast<unsigned char>(value >> (8 * i)));
}

bool EncodeTag(Encoder& encoder, unsigned char tag) {
  if (!Fits(encoder, 1)) return Refuse(encoder, Refusal::TooLong);
  PutByte(encoder, tag);
  return true;
}

bool EncodeNumber(Encoder& encoder, lua_Number number) {
  if (!Fits(encoder, 1 + kNumberSize)) return Refuse(encoder, Refusal::TooLong);
  PutByte(encoder, kTagNumber);
  PutLittleEndian(encoder, std::bit_cast<std::uint64_t>(number), kNumberSize);
  return true;
}

bool EncodeString(Encoder& encoder, int index) {
  std::size_t length = 0;
  const char* text = lua_tolstring(encoder.L, index, &length);
  if (!Fits(encoder, 1 + kLengthSize + length)) return Refuse(encoder, Refusal::TooLong);
  PutByte(encoder, kTagString);
  PutLittleEndian(encoder, length, kLengthSize);
  std::memcpy(encoder.bytes + encoder.position, text, length);
  encoder.position += static_cast<std::uint32_t>(length);
  return true;
}

// The pair is left out entirely, so the payload stays decodable; the rest of this table is
// not encoded, the enclosing tables are.
void ReportUncodable(lua_State* L, int index) {
  char message[128];
  std::snprintf(message, sizeof message, "Invalid type [%s] found in table (in function SerializeLuaTable)",
                lua_typename(L, lua_type(L, index)));
  ReportModuleError(kModuleName, L, "%s", message);
  const ScriptCallerLocation caller = FindScriptCaller(L);
  Log(LogOnce, "%s: %s (File: %s, Line: %d)\n", kModuleName, message, caller.source, caller.line);
}

bool EncodeValue(Encoder& encoder, int index);

bool EncodeTable(Encoder& encoder, int index) {
  lua_State* L = encoder.L;
  const void* table = lua_topointer(L, index);
  for (int level = 0; level < encoder.depth; ++level) {
    if (encoder.path[level] == table) return Refuse(encoder, Refusal::Cycle);
  }
  if (encoder.depth == kSerializedDepthLimit || !lua_checkstack(L, kStackPerLevel)) {
    return Refuse(encoder, Refusal::TooDeep);
  }
  if (!EncodeTag(encoder, kTagTable)) return false;
  encoder.path[encoder.depth++] = table;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    const int value = lua_gettop(L);
    const int key = value - 1;
    const int uncodable = !IsEncodable(lua_type(L, key)) ? key : !IsEncodable(lua_type(L, value)) ? value : 0;
    if (uncodable != 0) {
      ReportUncodable(L, uncodable);
      lua_pop(L, 2);
      break;
    }
    if (!EncodeValue(encoder, key) || !EncodeValue(encoder, value)) return false;
    lua_pop(L, 1);
  }
  --encoder.depth;
  return EncodeTag(encoder, kTagTableEnd);
}

// index is absolute and holds an encodable value.
bool EncodeValue(Encoder& encoder, int index) {
  switch (lua_type(encoder.L, index)) {
    case LUA_TBOOLEAN: return EncodeTag(encoder, lua_toboolean(encoder.L, index) ? kTagTrue : kTagFalse);
    case LUA_TSTRING: return EncodeString(encoder, index);
    case LUA_TNUMBER: return EncodeNumber(encoder, lua_tonumber(encoder.L, index));
    case LUA_TTABLE: return EncodeTable(encoder, index);
    default: return EncodeTag(encoder, kTagNil);
  }
}

// What one decoded value may cost at most, in bytes of script memory (Lua 5.1 on a 64-bit
// machine): a table header, a stored pair (a hash node is 40 bytes and a table holds at most
// twice as many nodes as pairs) and a string's header and terminator besides its bytes.
constexpr std::size_t kTableCost = 56;
constexpr std::size_t kPairCost = 2 * 40;
constexpr std::size_t kStringCost = 25;
// Decoding may allocate at most this many bytes per input byte: tables are sized by what the
// input holds, so a hostile payload cannot make a few bytes keep much memory alive.
constexpr std::size_t kAllocationPerInputByte = 64;

// The read state of one Deserialize call; plain data like the encoder's.
struct Decoder {
  lua_State* L;
  const unsigned char* bytes;
  std::uint32_t size;
  std::uint32_t position;
  int depth;
  std::size_t budget;  // bytes the rest of the decoding may still allocate
  bool overBudget;
};

// Takes cost from the budget before the allocation it stands for; false when it does not fit.
bool Charge(Decoder& decoder, std::size_t cost) {
  if (cost > decoder.budget) {
    decoder.overBudget = true;
    return false;
  }
  decoder.budget -= cost;
  return true;
}

bool Has(const Decoder& decoder, std::uint32_t count) { return count <= decoder.size - decoder.position; }

std::uint64_t TakeLittleEndian(Decoder& decoder, std::uint32_t size) {
  std::uint64_t value = 0;
  for (std::uint32_t i = 0; i < size; ++i) {
    value |= static_cast<std::uint64_t>(decoder.bytes[decoder.position++]) << (8 * i);
  }
  return value;
}

// A key the table can hold: assigning with a nil or NaN key would raise a script error.
bool IsUsableKey(lua_State* L, int index) {
  const int type = lua_type(L, index);
  return type != LUA_TNIL && !(type == LUA_TNUMBER && std::isnan(lua_tonumber(L, index)));
}

bool DecodeValue(Decoder& decoder);

bool DecodePairs(Decoder& decoder) {
  lua_State* L = decoder.L;
  for (;;) {
    if (!Has(decoder, 1)) return false;
    if (decoder.bytes[decoder.position] == kTagTableEnd) {
      ++decoder.position;
      return true;
    }
    if (!DecodeValue(decoder) || !IsUsableKey(L, -1)) {
      lua_pop(L, 1);
      return false;
    }
    const bool valueComplete = DecodeValue(decoder);
    if (!Charge(decoder, kPairCost)) {
      lua_pop(L, 2);
      return false;
    }
    lua_rawset(L, -3);
    if (!valueComplete) return false;
  }
}

bool DecodeTable(Decoder& decoder) {
  if (decoder.depth == kSerializedDepthLimit || !lua_checkstack(decoder.L, kStackPerLevel) ||
      !Charge(decoder, kTableCost)) {
    lua_pushnil(decoder.L);
    return false;
  }
  // Sized as the pairs arrive: an empty or small table costs only what it holds.
  lua_createtable(decoder.L, 0, 0);
  ++decoder.depth;
  const bool complete = DecodePairs(decoder);
  --decoder.depth;
  return complete;
}

// Pushes exactly one value: the decoded one, as much of a table as was read when decoding
// stops inside it, or nil. Returns false when decoding has to stop.
bool DecodeValue(Decoder& decoder) {
  lua_State* L = decoder.L;
  if (!Has(decoder, 1)) {
    lua_pushnil(L);
    return false;
  }
  switch (decoder.bytes[decoder.position++]) {
    case kTagNil: lua_pushnil(L); return true;
    case kTagTrue: lua_pushboolean(L, 1); return true;
    case kTagFalse: lua_pushboolean(L, 0); return true;
    case kTagString: {
      if (!Has(decoder, kLengthSize)) break;
      const auto length = static_cast<std::uint32_t>(TakeLittleEndian(decoder, kLengthSize));
      if (!Has(decoder, length) || !Charge(decoder, kStringCost + length)) break;
      lua_pushlstring(L, reinterpret_cast<const char*>(decoder.bytes + decoder.position), length);
      decoder.position += length;
      return true;
    }
    case kTagNumber:
      if (!Has(decoder, kNumberSize)) break;
      lua_pushnumber(L, std::bit_cast<lua_Number>(TakeLittleEndian(decoder, kNumberSize)));
      return true;
    case kTagTable: return DecodeTable(decoder);
    default: break;
  }
  lua_pushnil(L);
  return false;
}

// Called with no C++ object alive: the error unwinds with longjmp.
int RaiseRefusal(lua_State* L, Refusal refusal) {
  switch (refusal) {
    case Refusal::TooDeep:
      return luaL_error(L, "Serialize: tables nested deeper than %d levels", kSerializedDepthLimit);
    case Refusal::Cycle: return luaL_error(L, "Serialize: a table contains itself; cycles cannot be encoded");
    case Refusal::TooLong: break;
  }
  return luaL_error(L, "Serialize: the encoding would be longer than %d bytes", static_cast<int>(kSerializedSizeLimit));
}

}  // namespace

int Serialize(lua_State* L) {
  const int top = lua_gettop(L);
  if (top == 0 || !IsEncodable(lua_type(L, top))) {
    lua_pushliteral(L, "");
    return 1;
  }
  Encoder encoder(L);
  if (!EncodeValue(encoder, top)) return RaiseRefusal(L, encoder.refusal);
  lua_settop(L, top);
  lua_pushlstring(L, reinterpret_cast<const char*>(encoder.bytes), encoder.position);
  return 1;
}

int Deserialize(lua_State* L) {
  const int top = lua_gettop(L);
  if (top == 0 || lua_type(L, top) != LUA_TSTRING) {
    lua_pushnil(L);
    return 1;
  }
  std::size_t size = 0;
  const char* text = lua_tolstring(L, top, &size);
  if (size > kSerializedSizeLimit) {
    Log(LogOnce, "%s: Deserialize refused an input longer than %u bytes\n", kModuleName, kSerializedSizeLimit);
    lua_pushnil(L);
    return 1;
  }
  Decoder decoder{L, reinterpret_cast<const unsigned char*>(text), static_cast<std::uint32_t>(size), 0, 0,
                  size * kAllocationPerInputByte, false};
  DecodeValue(decoder);
  if (decoder.overBudget) {
    lua_settop(L, top);
    Log(LogOnce, "%s: Deserialize refused an input that would allocate more than %zu bytes per input byte\n",
        kModuleName, kAllocationPerInputByte);
    lua_pushnil(L);
  }
  return 1;
}

void OpenSerializer(lua_State* L) {
  lua_register(L, "Serialize", &Serialize);
  lua_register(L, "Deserialize", &Deserialize);
}

}  // namespace Nimbic
