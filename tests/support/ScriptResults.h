#pragma once
// For tests that drive an engine's scripts without the graphics manager: the script math types
// graphics binds in the full engine, and a way to read what a script left in `result`.
#include <string>

extern "C" {
#include <lua.h>
}

#include "math/MathTypes.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {

// Vector3 with its constructor and members; Vector2, Vector4 and Matrix by name only.
inline void BindScriptMath(Scripting& s) {
  s.BindClass<Vector3>("Vector3");
  s.BindConstructor<Vector3, float, float, float>("float x, float y, float z");
  s.BindMember<Vector3>("x", &Vector3::x);
  s.BindMember<Vector3>("y", &Vector3::y);
  s.BindMember<Vector3>("z", &Vector3::z);
  s.BindClass<Vector2>("Vector2");
  s.BindClass<Vector4>("Vector4");
  s.BindClass<Matrix>("Matrix");
}

// Runs text, then returns the global `result` as text: "nil", "true"/"false", or its string form.
inline std::string RunForResult(Scripting& scripting, const std::string& text) {
  scripting.RunString(text);
  lua_State* L = scripting.GetState();
  lua_getglobal(L, "result");
  std::string value = lua_isnil(L, -1)       ? "nil"
                      : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                                             : lua_tostring(L, -1);
  lua_pop(L, 1);
  return value;
}

}  // namespace Nimbic::testing
