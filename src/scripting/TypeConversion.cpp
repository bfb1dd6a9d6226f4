/*
 * Reads and validates script arguments for native calls: numbers, wrapped integers, floats,
 * booleans, text and bound class objects. Each refusal goes through luaL_argerror or
 * luaL_typerror, which do not return, so code after a check runs only for a value that passed.
 * CheckClass walks the object's type chain toward the expected class and falls back to registered
 * conversions when it is allowed to.
 */
#include "scripting/TypeConversion.h"

#include <cfloat>

extern "C" {
#include <lauxlib.h>
}

namespace Nimbic::Binding {
namespace {

int RaiseGot(lua_State* L, int index, const char* label, const char* got) {
  return luaL_argerror(L, index, lua_pushfstring(L, "%s expected, got %s", label, got));
}

// True when the object of the userdata block lies in an instance the script owns
// (ClassRaw::inOwnedBlock).
bool InOwnedBlock(const void* block, const MetaRecord& meta) {
  // A reference block records whether it keeps its owning instance alive; any other kind of block
  // is the instance itself.
  if (meta.kind == MetaRecord::Reference) return static_cast<const ReferenceTarget*>(block)->keepsOwner;
  return true;
}

}  // namespace

std::string& PendingText() {
  // One buffer for all calls, so a kept text result stays valid only until the next text result is
  // kept.
  static std::string text;
  return text;
}

lua_Number CheckNumber(lua_State* L, int index, const char* label) {
  const lua_Number value = lua_tonumber(L, index);
  // lua_tonumber gives 0 for a value that is no number, so only a 0 needs the second test; a
  // numeric string such as "0" passes.
  if (value == 0 && !lua_isnumber(L, index)) luaL_typerror(L, index, label);
  return value;
}

std::uint64_t CheckWrapped(lua_State* L, int index, const char* label, int bits) {
  // For bits = 32, -1 leaves a remainder of -1 and returns 2^64 - 1, whose low 32 bits the caller
  // keeps as 4294967295; 2.5 rounds to 2 and 3.5 to 4.
  const double value = CheckNumber(L, index, label);
  if (std::isnan(value)) RaiseGot(L, index, label, "nan");
  if (std::isinf(value)) RaiseGot(L, index, label, value > 0 ? "inf" : "-inf");
  // The default rounding mode rounds half to even. The remainder of a whole double is exact.
  const double low = std::fmod(std::nearbyint(value), std::ldexp(1.0, bits));
  // Negated in integers: low + 2^64 would round for small negative remainders.
  if (low < 0) return std::uint64_t{0} - static_cast<std::uint64_t>(-low);
  return static_cast<std::uint64_t>(low);
}

float CheckFloat(lua_State* L, int index, const char* label) {
  const double value = CheckNumber(L, index, label);
  // Infinities pass and stay infinite as a float; only a finite value beyond the float range, such
  // as 1e39, is refused.
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
    RaiseGot(L, index, label, lua_pushfstring(L, "number %f out of range", value));
  }
  return static_cast<float>(value);
}

bool CheckBoolean(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TBOOLEAN) luaL_typerror(L, index, "[bool] boolean");
  return lua_toboolean(L, index) != 0;
}

const char* CheckText(lua_State* L, int index, const char* label, std::size_t* length) {
  const int type = lua_type(L, index);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) luaL_typerror(L, index, label);
  return lua_tolstring(L, index, length);
}

ClassRaw CheckClass(lua_State* L, int index, const TypeRecord* expected, bool allowConversion) {
  // The class's script name: "Vector3 expected, got string" says what the call wanted.
  const char* const kClassLabel = expected->scriptName.c_str();
  const MetaRecord* meta = ReadMetaRecord(L, index);
  if (!meta) {
    const int type = lua_type(L, index);
    if (type == LUA_TLIGHTUSERDATA) RaiseGot(L, index, kClassLabel, "light userdata (an unchecked pointer)");
    if (type != LUA_TUSERDATA) luaL_typerror(L, index, kClassLabel);
    if (IsDeletedObject(L, index)) RaiseGot(L, index, kClassLabel, "deleted object");
    RaiseGot(L, index, kClassLabel, "userdata of no bound class");
  }
  void* const block = lua_touserdata(L, index);
  void* const object = ObjectAddress(L, index, block, *meta);
  if (!object) RaiseDeletedReference(L, index, index);
  void* address = object;
  // toParent moves the address to the base subobject, so a derived object reaches the callee at
  // the address its base class expects.
  for (const TypeRecord* level = meta->type; level; level = level->parent) {
    if (level == expected) return {address, nullptr, InOwnedBlock(block, *meta)};
    if (level->parent) address = level->toParent(address);
  }
  if (allowConversion) {
    address = object;
    for (const TypeRecord* level = meta->type; level; level = level->parent) {
      for (const TypeRecord::Conversion& conversion : level->conversions) {
        // A converted object is never marked as owned: the call gets a temporary built from it.
        if (conversion.to == expected) return {address, &conversion, false};
      }
      if (level->parent) address = level->toParent(address);
    }
  }
  RaiseGot(L, index, kClassLabel, lua_pushfstring(L, "%s object", meta->type->scriptName.c_str()));
  return {nullptr, nullptr, false};
}

}  // namespace Nimbic::Binding
