#pragma once
// The metamethods that give bound objects and class tables their members.
extern "C" {
#include <lua.h>
}

namespace Nimbic::Binding {

// "__index" of every class metatable and class table: methods, then getters, then the const
// metatable's entries, class by class up the parents. On a class table: methods, then the
// "__propget" functions (called with the class table).
int IndexMember(lua_State* L);
// "__newindex": setters up the parents; on a class table the "__propset" functions.
int AssignMember(lua_State* L);

}  // namespace Nimbic::Binding
