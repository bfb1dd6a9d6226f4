#include "scripting/GameModules.h"

#include <sys/stat.h>

#include <string_view>

extern "C" {
#include <lauxlib.h>
}

#include "engine/FilePath.h"

namespace Nimbic {
namespace {

constexpr const char* kModuleSources = "$module_sources$";

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void RememberModuleSource(lua_State* L, int chunk) {
  lua_Debug info;
  lua_pushvalue(L, chunk);
  if (!lua_getinfo(L, ">S", &info) || std::string_view(info.what) == "C") return;
  lua_getglobal(L, kModuleSources);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushstring(L, info.source);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

// Leaves the loaded chunk, or the text of the paths tried, and returns true; leaves the load
// error and returns false. No Lua error is raised here, so the strings are destroyed normally.
bool SearchScripts(lua_State* L, const char* name) {
  std::string base = lua_tostring(L, lua_upvalueindex(1));
  for (const char* c = name; *c; ++c) base += *c == '.' ? '/' : *c;
  std::string tried;
  for (const char* suffix : {".lua", "/init.lua"}) {
    const std::string written = base + suffix;
    const std::string path = ResolvePathCaseInsensitive(written);
    if (!IsRegularFile(path)) {
      tried += "\n\tno file '" + written + "'";
      continue;
    }
    if (luaL_loadfile(L, path.c_str()) != 0) {
      lua_pushfstring(L, "error loading module '%s' from file '%s':\n\t%s", name, path.c_str(), lua_tostring(L, -1));
      return false;
    }
    return true;
  }
  lua_pushstring(L, tried.c_str());
  return true;
}

int SearchGameScripts(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  if (!SearchScripts(L, name)) return lua_error(L);
  return 1;
}

// Wraps one of package.loaders: the same result, with the source of a loaded chunk remembered.
int RememberingLoader(lua_State* L) {
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  if (lua_isfunction(L, -1)) RememberModuleSource(L, lua_gettop(L));
  return 1;
}

}  // namespace

void OpenGameModules(lua_State* L, const std::string& scriptsDirectory) {
  lua_newtable(L);
  lua_setglobal(L, kModuleSources);
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 2);
    return;
  }
  const int loaders = lua_gettop(L);
  // The game's searcher goes second, right after package.preload.
  const int count = static_cast<int>(lua_objlen(L, loaders));
  for (int i = count; i >= 2; --i) {
    lua_rawgeti(L, loaders, i);
    lua_rawseti(L, loaders, i + 1);
  }
  lua_pushstring(L, scriptsDirectory.c_str());
  lua_pushcclosure(L, &SearchGameScripts, 1);
  lua_rawseti(L, loaders, 2);
  for (int i = 1; i <= count + 1; ++i) {
    lua_rawgeti(L, loaders, i);
    lua_pushcclosure(L, &RememberingLoader, 1);
    lua_rawseti(L, loaders, i);
  }
  lua_pop(L, 2);
}

}  // namespace Nimbic
