#include "app/ScriptPrint.h"

#include <cstdio>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "engine/Log.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Lua's own print: each argument through the global tostring, separated by tabs. The line is
// joined on the Lua stack (no C++ object may live across a call that can raise) and written
// once, so stdout and the file get the same text.
int PrintAndCopy(lua_State* L) {
  const int count = lua_gettop(L);
  luaL_checkstack(L, 2 * count + 3, "too many arguments to print");
  lua_getglobal(L, "tostring");
  const int tostring = lua_gettop(L);
  for (int i = 1; i <= count; ++i) {
    if (i > 1) lua_pushliteral(L, "\t");
    lua_pushvalue(L, tostring);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    if (!lua_isstring(L, -1)) return luaL_error(L, "'tostring' must return a string to 'print'");
  }
  lua_pushliteral(L, "\n");
  lua_concat(L, lua_gettop(L) - tostring);
  std::size_t length = 0;
  const char* line = lua_tolstring(L, -1, &length);
  std::fwrite(line, 1, length, stdout);
  if (std::FILE* file = GetLogFile()) {
    std::fwrite(line, 1, length, file);
    std::fflush(file);
  }
  return 0;
}

}  // namespace

void CopyScriptPrintToLogFile(Scripting& scripting) {
  lua_State* L = scripting.GetState();
  lua_pushcfunction(L, &PrintAndCopy);
  lua_setglobal(L, "print");
}

}  // namespace Nimbic
