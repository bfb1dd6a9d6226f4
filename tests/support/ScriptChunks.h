#pragma once
// Running script text from tests: one place for the load-and-call dance and its error text.
extern "C" {
#include <lauxlib.h>
}

#include <string>

namespace Nimbic::Testing {

// Runs code as a chunk; "" on success, otherwise the error text.
inline std::string RunChunk(lua_State* L, const std::string& code) {
  std::string error;
  if (luaL_loadbuffer(L, code.data(), code.size(), "test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
    error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(non-text error)";
  }
  lua_settop(L, 0);
  return error;
}

// The value of expression as text (tostring), or "error: <text>".
inline std::string EvalChunk(lua_State* L, const std::string& expression) {
  const std::string code = "return tostring(" + expression + ")";
  std::string result;
  if (luaL_loadbuffer(L, code.data(), code.size(), "test") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    result = std::string("error: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
  } else {
    result = lua_tostring(L, -1);
  }
  lua_settop(L, 0);
  return result;
}

}  // namespace Nimbic::Testing
