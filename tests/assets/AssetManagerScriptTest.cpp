/*
 * Checks the AssetManager global that scripts see. The manager is handed to an Engine and its
 * functions are registered and bound to the engine's Lua state. Lua chunks then load, query and
 * unload sound files in a temporary tree. Blocking loads finish within the call, and the one
 * background load is finished by calling Update until the manager reports done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "TempTree.h"
#include "assets/AssetManager.h"
#include "engine/Engine.h"
#include "../support/ScriptChunks.h"
#include "scripting/Scripting.h"

extern "C" {
#include <lua.h>
}

namespace Nimbic {
namespace {

// Runs text and returns the global "result" as text ("nil" when absent, "error: ..." when the
// text fails).
std::string Evaluate(Scripting& scripting, const std::string& text) {
  lua_State* L = scripting.GetState();
  // Clearing result first keeps a value left by an earlier chunk from passing for this one's.
  Testing::RunChunk(L, "result = nil");
  const std::string error = Testing::RunChunk(L, text);
  return error.empty() ? Testing::EvalChunk(L, "result") : "error: " + error;
}

TEST(AssetManagerScriptTest, ScriptsLoadAndQueryThroughTheGlobal) {
  Testing::TempTree tree;
  tree.WriteFile("sounds/shot.wav", "bang");
  const char* argv[] = {"nimbic"};
  Engine engine(1, argv);
  auto owned = std::make_unique<AssetManager>();
  // The reference stays valid after the move, because moving the unique_ptr hands the same object
  // to the engine.
  AssetManager& manager = *owned;
  engine.AddManager("AssetManager", std::move(owned));
  manager.RegisterFunctions();
  manager.BindScript();
  // Sound files resolve under the tree's sounds folder. Every callback is null, so only storage
  // and the script bindings are exercised.
  manager.RegisterHandler("Sound", (tree.Path() + "/sounds/").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
  Scripting& scripting = engine.GetScripting();

  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:Load('Sound', 'shot.wav', 'Shot', true)"), "true");
  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:IsLoaded('Sound', 'Shot')"), "true");
  // A failed load completes the call as much as a good one: Load says true, IsLoaded tells them apart.
  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:Load('Sound', 'missing.wav', 'Missing', true)"), "true");
  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:IsLoaded('Sound', 'Missing')"), "false");
  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:IsLoaded('Music', 'Shot')"), "false") << "names are per type";
  std::size_t count = 0;
  const unsigned char* data = manager.GetData("Sound", "Shot", &count);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), count), "bang");
  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:IsLoadCallBlocking()"), "true");
  // A background load answers false at once, and IsDoneLoading stays false while it is in flight.
  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:Load('Sound', 'shot.wav', 'Later', false)"), "false");
  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:IsDoneLoading()"), "false");
  EXPECT_EQ(Evaluate(scripting, "AssetManager:Unload('Sound', 'Shot') AssetManager:AddFilename('x') "
                                "result = type(AssetManager.ClearUnusedAssetsIgnoreTypes)"),
            "function");
  EXPECT_EQ(Evaluate(scripting, "result = pcall(AssetManager.Load, AssetManager, 'Sound')"), "false")
      << "a call with missing arguments is a script error, not a crash";
  // Bounded by time rather than by frames: a loader thread may be slow to get a core.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Update is what completes the finished background read here, so it is called on each pass.
  while (!manager.IsDoneLoading() && std::chrono::steady_clock::now() < deadline) {
    manager.Update();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:IsDoneLoading()"), "true");
  EXPECT_NE(manager.GetData("Sound", "Later", &count), nullptr);
  EXPECT_EQ(Evaluate(scripting, "result = AssetManager:IsLoaded('Sound', 'Later')"), "true")
      << "a deferred load counts once it has finished";
}

}  // namespace
}  // namespace Nimbic
