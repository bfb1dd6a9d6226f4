#pragma once
// A script engine without essentials scripts, its reports captured, and helpers to run chunks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../support/ScriptChunks.h"
#include "scripting/Scripting.h"

namespace Nimbic::Testing {

// Which script engine the tests run on: some behaviours differ between LuaJIT and PUC Lua.
#if __has_include(<luajit.h>)
constexpr bool kLuaJit = true;
#else
constexpr bool kLuaJit = false;
#endif

// One expression a script evaluates, and what it should give.
struct Case {
  const char* expression;
  const char* expected;  // the value as text, or "error: " and a part of the error text
};

class BindingFixture : public ::testing::Test {
 protected:
  // Each case evaluated in turn, failures named by their expression.
  void ExpectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      const std::string got = Eval(c.expression);
      const std::string expected = c.expected;
      if (expected.rfind("error: ", 0) == 0) {
        EXPECT_TRUE(got.rfind("error: ", 0) == 0 && got.find(expected.substr(7)) != std::string::npos) << c.expression << " gave " << got;
      } else {
        EXPECT_EQ(got, expected) << c.expression;
      }
    }
  }

  BindingFixture() : mScripting(nullptr, &Capture, "no-essentials-here/") { Reports().clear(); }

  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }
  static void Capture(const char* text, void*) { Reports().emplace_back(text); }

  Scripting& S() { return mScripting; }
  lua_State* L() { return mScripting.GetState(); }

  // Runs code; returns "" on success or the error text.
  std::string Run(const std::string& code) { return RunChunk(L(), code); }

  // The value of expression as text (tostring), or "error: <text>".
  std::string Eval(const std::string& expression) { return EvalChunk(L(), expression); }

  void FullCollect() { lua_gc(L(), LUA_GCCOLLECT, 0); }

 private:
  Scripting mScripting;
};

// True when text contains part; for messages that carry a script position in front.
inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace Nimbic::Testing
