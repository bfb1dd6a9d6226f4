#pragma once
// A script engine without essentials scripts, its reports captured, and helpers to run chunks.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
}

#include <string>
#include <vector>

#include "scripting/Scripting.h"

namespace Nimbic::Testing {

class BindingFixture : public ::testing::Test {
 protected:
  BindingFixture() : mScripting(nullptr, &Capture, "no-essentials-here/") { Reports().clear(); }

  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }
  static void Capture(const char* text, void*) { Reports().emplace_back(text); }

  Scripting& S() { return mScripting; }
  lua_State* L() { return mScripting.GetState(); }

  // Runs code; returns "" on success or the error text.
  std::string Run(const std::string& code) {
    std::string error;
    if (luaL_loadbuffer(L(), code.data(), code.size(), "test") != 0 || lua_pcall(L(), 0, 0, 0) != 0) {
      error = lua_tostring(L(), -1) ? lua_tostring(L(), -1) : "(non-text error)";
    }
    lua_settop(L(), 0);
    return error;
  }

  // The value of expression as text (tostring), or "error: <text>".
  std::string Eval(const std::string& expression) {
    const std::string code = "return tostring(" + expression + ")";
    if (luaL_loadbuffer(L(), code.data(), code.size(), "test") != 0 || lua_pcall(L(), 0, 1, 0) != 0) {
      std::string error = std::string("error: ") + (lua_tostring(L(), -1) ? lua_tostring(L(), -1) : "?");
      lua_settop(L(), 0);
      return error;
    }
    std::string value = lua_tostring(L(), -1);
    lua_settop(L(), 0);
    return value;
  }

  void FullCollect() { lua_gc(L(), LUA_GCCOLLECT, 0); }

 private:
  Scripting mScripting;
};

// True when text contains part; for messages that carry a script position in front.
inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace Nimbic::Testing
