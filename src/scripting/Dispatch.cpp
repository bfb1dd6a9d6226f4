#include "scripting/Dispatch.h"

#include <cstdio>
#include <cstring>
#include <string>

extern "C" {
#include <lauxlib.h>
}

#include "scripting/Scripting.h"
#include "scripting/SignatureText.h"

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

// "Class:Method" for a method set (its key is "Class$Method"), "Class.__event" for an
// operator, else the set's name.
std::string CalleeText(const OverloadSet& set) {
  if (set.kind == OverloadSet::Method) return set.key.substr(0, set.key.find('$')) + ":" + set.name;
  if (set.kind == OverloadSet::Operator) return set.key.substr(0, set.key.find('$')) + "." + set.name;
  return set.name;
}

// True when the value at index can stand for a parameter of type: a number, string or boolean
// for those, an object of the class or of a class derived from it (no conversions: they would
// make operands of different classes ambiguous).
bool OperandMatches(lua_State* L, int index, const TypeRecord& type) {
  if (!type.isClass) return lua_type(L, index) == type.scriptType;
  const MetaRecord* meta = ReadMetaRecord(L, index);
  if (!meta) return false;
  for (const TypeRecord* level = meta->type; level; level = level->parent) {
    if (level == &type) return true;
  }
  return false;
}

// The first overload whose parameters the leading operands match; Lua passes unary operators
// their operand twice, so extra operands are allowed and later dropped.
const Overload* ChooseByOperands(lua_State* L, const OverloadSet& set) {
  const int given = lua_gettop(L);
  for (const auto& overload : set.overloads) {
    const int count = static_cast<int>(overload->parameters.size());
    if (count > given) continue;
    bool matches = true;
    for (int i = 0; i < count && matches; ++i) matches = OperandMatches(L, i + 1, *overload->parameters[i]);
    if (matches) return overload.get();
  }
  return nullptr;
}

// Writes into out the message for a call no overload takes, headed by the text `first`, followed
// by the forms the name accepts as the script API reference writes them.
void FormatUnresolved(lua_State* L, const OverloadSet& set, const char* first, char* out, std::size_t size) {
  std::string message = first;
  const bool isMethod = set.kind == OverloadSet::Method;
  if (isMethod && lua_type(L, 1) != LUA_TUSERDATA) message += "; " + CalleeText(set) + " called with '.'; use ':'";
  if (const Scripting* scripting = Scripting::FromState(L)) {
    message += "\naccepted forms:";
    for (const auto& overload : set.overloads) {
      message += "\n  " + CallFormText(scripting->GetRegistry(), CalleeText(set), *overload, isMethod ? 1 : 0,
                                        set.kind != OverloadSet::Operator);
    }
  }
  std::snprintf(out, size, "%s", message.c_str());
}

// Raised from a plain buffer: no C++ object may be alive when a Lua error unwinds.
[[noreturn]] void RaiseUnresolved(lua_State* L, const OverloadSet& set, const char* first) {
  char text[2048];
  FormatUnresolved(L, set, first, text, sizeof text);
  luaL_error(L, "%s", text);
  __builtin_unreachable();
}

}  // namespace

int DispatchOverloads(lua_State* L) {
  const auto& set = *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
  const Overload* chosen = ChooseByCount(set, lua_gettop(L));
  if (!chosen) {
    char first[256];
    if (set.kind == OverloadSet::Method) {
      std::snprintf(first, sizeof first,
                    "incorrect parameter types for method '%s' (unable to resolve overloaded function)", set.name.c_str());
    } else {
      std::snprintf(first, sizeof first,
                    "incorrect parameter types for function '%s' (unable to resolve overloaded function)",
                    set.name.c_str());
    }
    RaiseUnresolved(L, set, first);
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
    char first[256];
    std::snprintf(first, sizeof first,
                  "incorrect parameter types for class constructor '%s' (unable to resolve overloaded constructor)",
                  className);
    RaiseUnresolved(L, *type.constructors, first);
  }
  return chosen->invoke(L, *chosen);
}

int DispatchOperator(lua_State* L) {
  const auto& set = *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
  const Overload* chosen = ChooseByOperands(L, set);
  if (!chosen) {
    char first[256];
    std::snprintf(first, sizeof first,
                  "incorrect parameter types for operator '%s' (unable to resolve overloaded function)",
                  set.name.c_str());
    RaiseUnresolved(L, set, first);
  }
  lua_settop(L, static_cast<int>(chosen->parameters.size()));
  return chosen->invoke(L, *chosen);
}

void PushDispatcher(lua_State* L, OverloadSet& set) {
  lua_CFunction dispatch = &DispatchOverloads;
  if (set.overloads.size() == 1 && set.overloads.front()->dispatchAlone) dispatch = set.overloads.front()->dispatchAlone;
  lua_pushlightuserdata(L, &set);
  lua_pushcclosure(L, dispatch, 1);
}

namespace {

// The count message: with the name the calling script used for the function when the call comes
// from a script function.
void FormatArgumentCount(lua_State* L, int given, int declared, char* text, std::size_t size) {
  lua_Debug caller;
  const bool fromScript =
      lua_getstack(L, 1, &caller) && lua_getinfo(L, "S", &caller) && std::strcmp(caller.what, "C") != 0;
  if (!fromScript) {
    std::snprintf(text, size, "invalid number of arguments (got %d, expected %d)", given, declared);
    return;
  }
  lua_Debug self;
  const char* name = lua_getstack(L, 0, &self) && lua_getinfo(L, "n", &self) && self.name ? self.name : "?";
  std::snprintf(text, size, "invalid number of arguments to '%s' (got %d, expected %d)", name, given, declared);
}

}  // namespace

void RaiseArgumentCount(lua_State* L, int given, int declared) {
  char text[320];
  FormatArgumentCount(L, given, declared, text, sizeof text);
  luaL_error(L, "%s", text);
  __builtin_unreachable();
}

void RaiseCalledWithDot(lua_State* L, const Overload& overload, int given, int declared) {
  char count[320] = "";
  if (given != declared) {
    FormatArgumentCount(L, given, declared, count, sizeof count - 2);
    std::strcat(count, "; ");
  }
  luaL_error(L, "%s%s:%s called with '.'; use ':'", count, overload.parameters.front()->scriptName.c_str(),
             overload.displayName.c_str());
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
