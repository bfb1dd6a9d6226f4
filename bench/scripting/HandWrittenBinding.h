#pragma once
// The limit for the binding benchmark: the same classes bound by hand with plain lua_CFunctions.
extern "C" {
#include <lua.h>
}

// Globals Counter (constructor), Vec3 (constructor) and Twice, with the same script view as the
// other peers: methods Add and Mix (one to three arguments), member value.
void OpenHandWrittenBinding(lua_State* L);
