#pragma once
// require as game programmers expect it: require("a.b") finds the running game's
// <scripts>/a/b.lua (or a/b/init.lua) before Lua's usual paths, so a pure-Lua library dropped
// into the game's scripts folder just works. When nothing is found the error lists every path
// tried. The source of every module loaded, from anywhere, is entered in the global table
// "$module_sources$", so that strict-globals checks can leave libraries alone.
#include <string>

extern "C" {
#include <lua.h>
}

namespace Nimbic {

// Needs the package library open.
void OpenGameModules(lua_State* L, const std::string& scriptsDirectory);

}  // namespace Nimbic
