#pragma once
// The standard libraries as game scripts get them, on either script engine. LuaJIT adds `jit`
// (jit.on, jit.off, jit.flush, jit.status) and `bit`; its FFI stays out of reach until
// EngineSetup.lua sets ALLOW_FFI = true, because raw memory access from a game script defeats
// the engine's promise that a script error is never a crash. "string.buffer" is held back
// with "ffi": its buffers hand out FFI pointers.
extern "C" {
#include <lua.h>
}

namespace Nimbic {

class Scripting;

// A new state on the C library's allocator, on either engine: LuaJIT's built-in one would hide
// the script heap, where bound objects live in place, from the sanitizers. Null when out of memory.
lua_State* NewScriptState();

// Opens the standard libraries with the FFI modules refused: requiring one raises an error
// that names the setting.
void OpenStandardLibraries(lua_State* L);

// Reads ALLOW_FFI after EngineSetup.lua has run; when it is true the FFI modules load from then
// on. A build on PUC Lua 5.1 has no FFI and reports the setting once instead.
void ApplyFfiSetting(Scripting& scripting, lua_State* L);

}  // namespace Nimbic
