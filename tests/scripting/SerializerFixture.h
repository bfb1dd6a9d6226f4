#pragma once
// A bare script state with the serializer globals, and helpers to run chunks and spell bytes.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "scripting/Serializer.h"
#include "scripting/StandardLibraries.h"

namespace Nimbic {

// "05 03 01" -> the three bytes.
inline std::string Hex(const char* text) {
  std::string bytes;
  char* end = nullptr;
  for (const char* p = text; *p; p = end) {
    const long value = std::strtol(p, &end, 16);
    if (end == p) break;
    bytes.push_back(static_cast<char>(value));
  }
  return bytes;
}

inline std::string ToHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char byte : bytes) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

class SerializerFixture : public ::testing::Test {
 protected:
  // Deep equality of script values; NaN equals NaN, table keys are compared by identity.
  static constexpr const char* kSame = R"(
    function same(a, b)
      if type(a) ~= type(b) then return false end
      if type(a) == 'number' then return a == b or (a ~= a and b ~= b) end
      if type(a) ~= 'table' then return a == b end
      for k, v in pairs(a) do if not same(v, b[k]) then return false end end
      for k in pairs(b) do if a[k] == nil then return false end end
      return true
    end)";

  void SetUp() override {
    ResetLog();
    L = NewScriptState();
    luaL_openlibs(L);
    OpenSerializer(L);
    Run(kSame);
  }
  void TearDown() override {
    lua_close(L);
    ResetLogForTesting();
  }

  // Runs a chunk named "serializer_test" and leaves its results on the stack; false and a
  // recorded failure when it raises.
  bool Run(const std::string& chunk) {
    lua_settop(L, 0);
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=serializer_test") != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
      ADD_FAILURE() << "script error: " << lua_tostring(L, -1) << "\nin: " << chunk;
      return false;
    }
    return true;
  }

  // The string the chunk returns.
  std::string Text(const std::string& chunk) {
    if (!Run(chunk)) return "(error)";
    if (lua_type(L, 1) != LUA_TSTRING) {
      ADD_FAILURE() << "no string returned by: " << chunk;
      return "(not a string)";
    }
    std::size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    return std::string(text, size);
  }

  bool Truth(const std::string& chunk) { return Run(chunk) && lua_toboolean(L, 1) != 0; }

  // The error message of a chunk that must raise.
  std::string ErrorOf(const std::string& chunk) {
    lua_settop(L, 0);
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=serializer_test") != 0) return "(load error)";
    if (lua_pcall(L, 0, 0, 0) == 0) return "(no error)";
    const char* text = lua_tostring(L, -1);
    return text ? text : "(non-text error)";
  }

  void SetGlobalBytes(const char* name, const std::string& bytes) {
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, name);
  }

  // A fresh log whose messages land in sLogged; once-only texts show again.
  static void ResetLog() {
    ResetLogForTesting();
    sLogged.clear();
    AddLogListener(&CaptureLog, nullptr);
  }

  static void CaptureLog(const char* text, void*) { sLogged.emplace_back(text); }

  lua_State* L = nullptr;
  static inline std::vector<std::string> sLogged;
};

}  // namespace Nimbic
