#include "scripting/Dispatch.h"

#include <cstdio>
#include <cstring>

extern "C" {
#include <lauxlib.h>
}

namespace Nimbic::Binding {
namespace {

// Exactly one overload takes every call (its wrapper checks the count); otherwise the first,
// in binding order, whose parameter count matches.
const Overload* ChooseByCount(const OverloadSet& set, int count) {
  if (set.overloads.size() == 1) return set.overloads.front().get();
  for (const auto& overload : set.overloads) {
    if (static_cast<int>(overload->parameters.size()) == count) return overload.get();
  }
  return nullptr;
}

// A single table argument names the parameters: the first overload with as many names as the
// table has keys is chosen, and the stack is rewritten to its positional arguments.
const Overload* ChooseByNames(lua_State* L, const OverloadSet& set, const char* className) {
  std::size_t keys = 0;
  lua_pushnil(L);
  while (lua_next(L, 1) != 0) {
    lua_pop(L, 1);
    if (lua_type(L, -1) != LUA_TSTRING) {
      luaL_error(L,
                 "named parameter list had an invalid name (not a string!) in '%s'\n"
                 "unable to call constructor for class '%s' (invalid signature)",
                 className, className);
    }
    ++keys;
  }
  for (const auto& overload : set.overloads) {
    if (overload->parameterNames.size() != keys) continue;
    for (const std::string& name : overload->parameterNames) lua_getfield(L, 1, name.c_str());
    lua_remove(L, 1);
    return overload.get();
  }
  return nullptr;
}

}  // namespace

int DispatchOverloads(lua_State* L) {
  const auto& set = *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
  const Overload* chosen = ChooseByCount(set, lua_gettop(L));
  if (!chosen) {
    return luaL_error(L,
                      set.kind == OverloadSet::Method
                          ? "incorrect parameter types for method '%s' (unable to resolve overloaded function)"
                          : "incorrect parameter types for function '%s' (unable to resolve overloaded function)",
                      set.name.c_str());
  }
  return chosen->invoke(L, *chosen);
}

int DispatchConstructor(lua_State* L) {
  const auto& type = *static_cast<const TypeRecord*>(lua_touserdata(L, lua_upvalueindex(1)));
  const char* className = type.scriptName.c_str();
  if (!type.constructors) return luaL_error(L, "no constructor was bound for class '%s'", className);
  lua_remove(L, 1);  // the class table
  const bool named = lua_gettop(L) == 1 && lua_type(L, 1) == LUA_TTABLE;
  const Overload* chosen =
      named ? ChooseByNames(L, *type.constructors, className) : ChooseByCount(*type.constructors, lua_gettop(L));
  if (!chosen) {
    return luaL_error(L, "incorrect parameter types for class constructor '%s' (unable to resolve overloaded constructor)",
                      className);
  }
  return chosen->invoke(L, *chosen);
}

void PushDispatcher(lua_State* L, OverloadSet& set) {
  lua_CFunction dispatch = &DispatchOverloads;
  if (set.overloads.size() == 1 && set.overloads.front()->dispatchAlone) dispatch = set.overloads.front()->dispatchAlone;
  lua_pushlightuserdata(L, &set);
  lua_pushcclosure(L, dispatch, 1);
}

void RaiseArgumentCount(lua_State* L, int given, int declared) {
  lua_Debug caller;
  const bool fromScript =
      lua_getstack(L, 1, &caller) && lua_getinfo(L, "S", &caller) && std::strcmp(caller.what, "C") != 0;
  if (!fromScript) luaL_error(L, "invalid number of arguments (got %d, expected %d)", given, declared);
  lua_Debug self;
  const char* name = lua_getstack(L, 0, &self) && lua_getinfo(L, "n", &self) && self.name ? self.name : "?";
  luaL_error(L, "invalid number of arguments to '%s' (got %d, expected %d)", name, given, declared);
  __builtin_unreachable();
}

// Called inside the catch (...) of a guarded phase. LuaJIT raises script errors as foreign
// exceptions through C++ frames, so a native target that raised one lands there too, with no
// C++ exception to take: it goes on unwinding to the protected call that waits for it (taking
// it would crash and leave that call's stack behind).
void CallFailure::Take(const std::exception_ptr& error, const char* functionName, bool isMethod) {
  if (!error) throw;
  argument = 0;
  try {
    std::rethrow_exception(error);
  } catch (const ScriptArgumentError& rejected) {
    argument = rejected.Position() + (isMethod ? 1 : 0);
    std::snprintf(text, sizeof text, "%s", rejected.what());
  } catch (const std::exception& failed) {
    std::snprintf(text, sizeof text, "error in native function '%s': %s", functionName, failed.what());
  } catch (...) {
    std::snprintf(text, sizeof text, "error in native function '%s': unknown exception", functionName);
  }
}

void RaiseFailure(lua_State* L, const CallFailure& failure) {
  if (failure.argument > 0) luaL_argerror(L, failure.argument, failure.text);
  luaL_error(L, "%s", failure.text);
  __builtin_unreachable();
}

}  // namespace Nimbic::Binding
