// The script API reference is made from the binding registry: every bound name is in it, the
// stubs load as Lua, and nimbic --api writes both files for a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "EngineProcess.h"
#include "app/Program.h"
#include "engine/Engine.h"
#include "scripting/ApiReference.h"
#include "scripting/ClassRegistry.h"
#include "scripting/Scripting.h"

namespace Nimbic::Testing {
namespace {

namespace fs = std::filesystem;

// Empty when text loads as a Lua chunk, else the loader's message.
std::string LuaSyntaxError(const std::string& text) {
  lua_State* L = luaL_newstate();
  std::string error;
  if (luaL_loadbuffer(L, text.data(), text.size(), "stubs") != 0) error = lua_tostring(L, -1);
  lua_close(L);
  return error;
}

std::string ReadFile(const fs::path& path) {
  std::stringstream content;
  content << std::ifstream(path).rdbuf();
  return content.str();
}

// In this process, on the demo game (the test runs in game/bin): the engine's real bindings.
TEST(ApiReferenceTest, EveryBoundNameIsInTheStubsAndTheReference) {
  const char* argv[] = {"nimbic"};
  auto engine = BuildEngine(1, argv);
  engine->Register();
  const Scripting& scripting = engine->GetScripting();
  const ApiReferenceText text = MakeApiReference(scripting);
  EXPECT_EQ(LuaSyntaxError(text.stubs), "");
  EXPECT_EQ(text.stubs.rfind("---@meta\n", 0), 0u);

  const ClassRegistry& registry = scripting.GetRegistry();
  int classes = 0;
  for (const auto& [key, type] : registry.Types()) {
    if (!type->isClass || !type->bound) continue;
    ++classes;
    const std::string& name = type->scriptName;
    const std::string declared =
        "---@class " + name + (type->parent ? " : " + type->parent->scriptName : "") + "\n";
    EXPECT_NE(text.stubs.find(declared), std::string::npos) << declared;
    EXPECT_NE(text.markdown.find("\n### " + name + "\n"), std::string::npos) << name;
  }
  EXPECT_GT(classes, 20);
  for (const auto& [key, set] : registry.OverloadSets()) {
    if (set->kind == OverloadSet::Method) {
      const std::string method = key.substr(0, key.find('$')) + ":" + set->name + "(";
      EXPECT_NE(text.stubs.find("function " + method), std::string::npos) << method;
      EXPECT_NE(text.markdown.find(":" + set->name + "("), std::string::npos) << method;
    } else if (set->kind == OverloadSet::Function) {
      const bool declared = text.stubs.find("function " + set->name + "(") != std::string::npos ||
                            text.stubs.find("_G[\"" + set->name + "\"] = function(") != std::string::npos;
      EXPECT_TRUE(declared) << set->name;
      EXPECT_NE(text.markdown.find("`" + set->name + "("), std::string::npos) << set->name;
    } else {
      for (const auto& overload : set->overloads) {
        EXPECT_NE(text.markdown.find("`" + set->name + "("), std::string::npos) << set->name;
        for (const std::string& parameter : overload->parameterNames) {
          EXPECT_NE(text.stubs.find(parameter + ": "), std::string::npos) << set->name << " " << parameter;
        }
      }
    }
  }
  for (const ClassRegistry::BoundMember& member : registry.Members()) {
    EXPECT_NE(text.stubs.find("---@field " + member.name + " "), std::string::npos) << member.name;
    EXPECT_NE(text.markdown.find("| `" + member.name + "` |"), std::string::npos) << member.name;
  }
  for (const ClassRegistry::BoundGlobal& global : registry.Globals()) {
    EXPECT_NE(text.stubs.find("---@type " + global.type->scriptName + "\n" + global.name + " = nil\n"),
              std::string::npos)
        << global.name;
    EXPECT_NE(text.markdown.find("| `" + global.name + "` |"), std::string::npos) << global.name;
  }
}

// What a script writer looks things up for, as it stands in the stubs.
TEST(ApiReferenceTest, TheStubsSpellOutConstructorsOverloadsMembersAndKeys) {
  const char* argv[] = {"nimbic"};
  auto engine = BuildEngine(1, argv);
  engine->Register();
  const std::string stubs = MakeApiReference(engine->GetScripting()).stubs;
  for (const char* expected : {
           "---@class DynamicObject : Component\n"
           "---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3): DynamicObject\n"
           "---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3}): DynamicObject\n"
           "DynamicObject = {}\n",
           "---@return number\nfunction DynamicObject:GetInstanceID() end\n",
           "---@field collided boolean",
           "---@field distance number",
           "---@field instance_id number",
           "---@return RayQuery\nfunction PhysicsManager:ShootRay(",
           "---@type MainEngine\nEngine = nil\n",
           "---@enum Keys\nKeys = {\n  Escape = 1,\n",
       }) {
    EXPECT_NE(stubs.find(expected), std::string::npos) << expected << "\nin:\n" << stubs.substr(0, 3000);
  }
}

TEST(ApiReferenceTest, TheEngineWritesTheReferenceForAGameAndStartsNothing) {
  GameTree game;
  game.CopyDemoGame();
  game.Write("scripts/GameStart.lua", "print('the game started')");
  TemporaryFolder output;
  const EngineRun run = RunProcess(output.Path(), EnginePath(), {game.Root(), "--api", "reference"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("the game started"), std::string::npos) << run.output;
  const fs::path folder = fs::path(output.Path()) / "reference";
  const std::string stubs = ReadFile(folder / "nimbic.lua");
  const std::string markdown = ReadFile(folder / "reference.md");
  EXPECT_EQ(LuaSyntaxError(stubs), "");
  EXPECT_NE(stubs.find("function MainEngine:Exit() end"), std::string::npos);
  EXPECT_NE(markdown.find("# Nimbic script API"), std::string::npos);
  EXPECT_NE(markdown.find("| `Keys.Escape` | 1 |"), std::string::npos);
}

}  // namespace
}  // namespace Nimbic::Testing
