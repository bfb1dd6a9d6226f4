// What the standard libraries offer game scripts on each script engine: LuaJIT's `jit` is there,
// and the modules that reach raw memory load only when EngineSetup.lua sets ALLOW_FFI = true.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BindingFixture.h"

namespace Nimbic::Testing {
namespace {

// A scripts folder of its own for the start scripts a case writes.
class StandardLibrariesTest : public BindingFixture {
 protected:
  StandardLibrariesTest()
      : mFolder(std::filesystem::temp_directory_path() /
                ("nimbic-libraries-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(mFolder);
  }
  ~StandardLibrariesTest() override { std::filesystem::remove_all(mFolder); }

  void RunScriptFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = mFolder / name;
    std::ofstream(path) << text;
    S().RunFile(path.string());
  }

  std::filesystem::path mFolder;
};

constexpr const char* kRawMemoryModules[] = {"ffi", "string.buffer"};

TEST_F(StandardLibrariesTest, LuaJitOffersItsJitControlsAndPucNone) {
  if (!kLuaJit) {
    EXPECT_EQ(Eval("jit"), "nil");
    return;
  }
  EXPECT_EQ(Eval("type(jit.status) .. type(jit.on) .. type(jit.off) .. type(jit.flush)"),
            "functionfunctionfunctionfunction");
  EXPECT_EQ(Eval("jit.status()"), "true");
  EXPECT_EQ(Run("jit.off() jit.flush()"), "");
  EXPECT_EQ(Eval("jit.status()"), "false");
  EXPECT_EQ(Run("jit.on()"), "");
  EXPECT_EQ(Eval("jit.status()"), "true");
}

TEST_F(StandardLibrariesTest, RawMemoryModulesAreRefusedWithoutTheSetting) {
  RunScriptFile("EngineSetup.lua", "ALLOW_FFI = false");
  for (const char* module : kRawMemoryModules) {
    SCOPED_TRACE(module);
    const std::string error = Run(std::string("require('") + module + "')");
    if (kLuaJit) {
      EXPECT_TRUE(Contains(error, std::string("module '") + module +
                                      "' is off for game scripts: set ALLOW_FFI = true in EngineSetup.lua to load it"))
          << error;
    } else {
      EXPECT_TRUE(Contains(error, std::string("module '") + module + "' not found")) << error;
    }
  }
  // require leaves its mark of a failed load there, never the module.
  EXPECT_EQ(Eval("type(package.loaded.ffi) == 'table'"), "false");
}

TEST_F(StandardLibrariesTest, TheSettingCountsOnlyInEngineSetup) {
  // A game script that sets it later, or a file that only ends in the same letters, is not
  // EngineSetup.lua having asked.
  RunScriptFile("EngineSetup.lua", "");
  RunScriptFile("GameStart.lua", "ALLOW_FFI = true");
  RunScriptFile("MyEngineSetup.lua", "ALLOW_FFI = true");
  EXPECT_NE(Run("require('ffi')"), "");
  EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(StandardLibrariesTest, EngineSetupTurnsTheFfiOn) {
  RunScriptFile("EngineSetup.lua", "ALLOW_FFI = true");
  if (!kLuaJit) {
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "Lua: ALLOW_FFI has no effect: this build runs PUC Lua 5.1, which has no FFI\n");
    EXPECT_NE(Run("require('ffi')"), "");
    return;
  }
  EXPECT_TRUE(Reports().empty()) << Reports().front();
  EXPECT_EQ(Eval("require('ffi').new('int[2]', 40, 2)[0] + require('ffi').new('int[2]', 40, 2)[1]"), "42");
  EXPECT_EQ(Eval("require('string.buffer').new():put('a', 1):tostring()"), "a1");
  // Turning it off again later does not take back what was handed out.
  RunScriptFile("GameStart.lua", "ALLOW_FFI = false");
  EXPECT_EQ(Eval("type(require('ffi').cast)"), "function");
}

}  // namespace
}  // namespace Nimbic::Testing
