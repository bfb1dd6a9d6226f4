#pragma once
// Errors an engine module finds on behalf of a script (the table serializer): reported on
// standard output with the calling script's file and line, so the script author sees where.
extern "C" {
#include <lua.h>
}

namespace Nimbic {

// Where the script that called the running C function stands: its short source name and
// current line, or "unknown" and -1 when there is no such script function or line.
struct ScriptCallerLocation {
  char source[LUA_IDSIZE];
  int line;
};

ScriptCallerLocation FindScriptCaller(lua_State* L);

// Prints "\n* Module: ...\n    File: ...\n    Line: ...\n   Error: <message>\n\n" to standard
// output. A null format reports nothing. Raises no Lua error.
void ReportModuleError(const char* module, lua_State* L, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace Nimbic
