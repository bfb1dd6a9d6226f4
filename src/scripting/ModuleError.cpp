/*
 * Finds the file and line of the script that called the running C function, and prints a module
 * error tagged with them to standard output.
 */
#include "scripting/ModuleError.h"

#include <cstdarg>
#include <cstdio>

namespace Nimbic {

ScriptCallerLocation FindScriptCaller(lua_State* L) {
  // A C caller, a missing level, or a function without line information leaves these defaults.
  ScriptCallerLocation location{"unknown", -1};
  lua_Debug record;
  // Level 0 is the running C function; its caller is one level up.
  if (L && lua_getstack(L, 1, &record) && lua_getinfo(L, "Sl", &record) && record.currentline > 0) {
    // The "%s" copy truncates short_src to the buffer and keeps it terminated.
    std::snprintf(location.source, sizeof location.source, "%s", record.short_src);
    location.line = record.currentline;
  }
  return location;
}

void ReportModuleError(const char* module, lua_State* L, const char* format, ...) {
  if (!format) return;
  const ScriptCallerLocation caller = FindScriptCaller(L);
  std::printf("\n* Module: %s\n    File: %s\n    Line: %d\n   Error: ", module ? module : "",
              caller.source, caller.line);
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::printf("\n\n");
  std::fflush(stdout);
}

}  // namespace Nimbic
