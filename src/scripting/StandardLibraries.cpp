#include "scripting/StandardLibraries.h"

#include <cstdlib>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#if __has_include(<luajit.h>)
#include <luajit.h>
#endif

#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

constexpr const char* kFfiSetting = "ALLOW_FFI";

void* AllocateScriptMemory(void*, void* block, std::size_t, std::size_t newSize) {
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, newSize);
}

#ifdef LUAJIT_VERSION
struct RawMemoryModule {
  const char* name;
  lua_CFunction open;
};
constexpr RawMemoryModule kRawMemoryModules[] = {{LUA_FFILIBNAME, &luaopen_ffi},
                                                 {"string.buffer", &luaopen_string_buffer}};

// Stands in package.preload for a refused module. It holds no upvalue, so nothing a script can
// reach (debug.getupvalue, the registry) leads to the real loader.
int RefuseRawMemoryModule(lua_State* L) {
  return luaL_error(L, "module '%s' is off for game scripts: set %s = true in EngineSetup.lua to load it",
                    luaL_optstring(L, 1, "?"), kFfiSetting);
}

void SetPreloaders(lua_State* L, bool allowed) {
  lua_getglobal(L, LUA_LOADLIBNAME);
  lua_getfield(L, -1, "preload");
  if (lua_istable(L, -1)) {
    for (const RawMemoryModule& module : kRawMemoryModules) {
      lua_pushcfunction(L, allowed ? module.open : &RefuseRawMemoryModule);
      lua_setfield(L, -2, module.name);
    }
  }
  lua_pop(L, 2);
}
#endif

// Runs under lua_cpcall: the setting is read raw, so neither a strict-globals handler nor a
// failed allocation can raise outside a protected call.
int ApplyFfiSettingBody(lua_State* L) {
  auto* scripting = static_cast<Scripting*>(lua_touserdata(L, 1));
  lua_pushstring(L, kFfiSetting);
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (!lua_toboolean(L, -1)) return 0;
#ifdef LUAJIT_VERSION
  static_cast<void>(scripting);
  SetPreloaders(L, true);
#else
  scripting->Report("Lua: %s has no effect: this build runs PUC Lua 5.1, which has no FFI\n", kFfiSetting);
#endif
  return 0;
}

}  // namespace

lua_State* NewScriptState() { return lua_newstate(&AllocateScriptMemory, nullptr); }

void OpenStandardLibraries(lua_State* L) {
  luaL_openlibs(L);
#ifdef LUAJIT_VERSION
  SetPreloaders(L, false);
#endif
}

void ApplyFfiSetting(Scripting& scripting, lua_State* L) {
  if (lua_cpcall(L, &ApplyFfiSettingBody, &scripting) != 0) scripting.ReportError(L, -1);
  lua_settop(L, 0);
}

}  // namespace Nimbic
