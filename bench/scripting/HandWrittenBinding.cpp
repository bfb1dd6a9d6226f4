/*
 * Binds Counter, Vec3 and Twice to Lua with plain lua_CFunctions. OpenHandWrittenBinding registers
 * a "Counter" metatable. Its __index closure answers the member value first and otherwise looks
 * the key up in a methods table held as its upvalue. Its __newindex accepts only value. The
 * constructors build each object inside a userdata and attach the registered metatable, which
 * CheckCounter then demands of argument 1.
 */
#include "HandWrittenBinding.h"

#include <cstring>
#include <new>

extern "C" {
#include <lauxlib.h>
}

#include "BindingBenchTypes.h"

namespace {

// This raises a Lua error unless argument 1 is a userdata with the "Counter" metatable, so methods
// must be called with colon syntax.
Counter* CheckCounter(lua_State* L) { return static_cast<Counter*>(luaL_checkudata(L, 1, "Counter")); }

int CounterAdd(lua_State* L) {
  Counter* counter = CheckCounter(L);
  lua_pushinteger(L, counter->Add(luaL_checkint(L, 2)));
  return 1;
}

int CounterMix(lua_State* L) {
  Counter* counter = CheckCounter(L);
  // The overload is chosen by stack size, self included: o:Mix(i, 2, 3) gives 4, the
  // three-argument Mix.
  switch (lua_gettop(L)) {
    case 2:
      lua_pushinteger(L, counter->Mix(luaL_checkint(L, 2)));
      return 1;
    case 3:
      lua_pushinteger(L, counter->Mix(luaL_checkint(L, 2), luaL_checkint(L, 3)));
      return 1;
    case 4:
      lua_pushinteger(L, counter->Mix(luaL_checkint(L, 2), luaL_checkint(L, 3), luaL_checkint(L, 4)));
      return 1;
    default:
      return luaL_error(L, "wrong number of arguments to 'Mix'");
  }
}

// __index: the member first, then the methods table (upvalue 1).
int CounterIndex(lua_State* L) {
  Counter* counter = CheckCounter(L);
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "value") == 0) {
    lua_pushinteger(L, counter->value);
    return 1;
  }
  // Any other key, such as "Add", is looked up raw in the methods table, and an unknown key yields
  // nil.
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  return 1;
}

int CounterNewIndex(lua_State* L) {
  Counter* counter = CheckCounter(L);
  if (std::strcmp(luaL_checkstring(L, 2), "value") != 0) return luaL_error(L, "no such member");
  counter->value = luaL_checkint(L, 3);
  return 0;
}

int NewCounter(lua_State* L) {
  new (lua_newuserdata(L, sizeof(Counter))) Counter();
  luaL_getmetatable(L, "Counter");
  lua_setmetatable(L, -2);
  return 1;
}

int NewVec3(lua_State* L) {
  const float x = static_cast<float>(luaL_checknumber(L, 1));
  const float y = static_cast<float>(luaL_checknumber(L, 2));
  const float z = static_cast<float>(luaL_checknumber(L, 3));
  new (lua_newuserdata(L, sizeof(Vec3))) Vec3(x, y, z);
  luaL_getmetatable(L, "Vec3");
  lua_setmetatable(L, -2);
  return 1;
}

int TwiceFunction(lua_State* L) {
  lua_pushinteger(L, Twice(luaL_checkint(L, 1)));
  return 1;
}

}  // namespace

void OpenHandWrittenBinding(lua_State* L) {
  luaL_newmetatable(L, "Counter");
  lua_newtable(L);
  lua_pushcfunction(L, &CounterAdd);
  lua_setfield(L, -2, "Add");
  lua_pushcfunction(L, &CounterMix);
  lua_setfield(L, -2, "Mix");
  // The methods table becomes the closure's only upvalue and is popped, leaving the metatable on
  // top for the __index field.
  lua_pushcclosure(L, &CounterIndex, 1);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, &CounterNewIndex);
  lua_setfield(L, -2, "__newindex");
  // The metatable stays in the registry under "Counter" for luaL_checkudata and NewCounter.
  lua_pop(L, 1);
  luaL_newmetatable(L, "Vec3");  // trivially destructible: no __gc needed
  lua_pop(L, 1);
  lua_register(L, "Counter", &NewCounter);
  lua_register(L, "Vec3", &NewVec3);
  lua_register(L, "Twice", &TwiceFunction);
}
