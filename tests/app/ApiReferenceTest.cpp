// The script API reference is made from the binding registry: every bound name is in it, the
// stubs load as Lua, and nimbic --api writes both files for a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "EngineProcess.h"
#include "app/Program.h"
#include "engine/Engine.h"
#include "scripting/ApiReference.h"
#include "scripting/ApiReferenceDocs.h"
#include "scripting/ApiReferenceModel.h"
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

std::unique_ptr<Engine> PreparedEngine() {
  const char* argv[] = {"nimbic"};
  auto engine = BuildEngine(1, argv, false);
  PrepareApiReference(*engine);
  return engine;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// In this process, on the demo game (the test runs in game/bin): the engine's real bindings
// joined with the description tables the subsystems register.
TEST(ApiReferenceTest, EveryBoundNameIsDescribedWithNamedParameters) {
  auto engine = PreparedEngine();
  const Scripting& scripting = engine->GetScripting();
  const ApiReferenceText text = MakeApiReference(scripting);
  EXPECT_EQ(Joined(text.problems), "");
  EXPECT_GT(text.documentedNames, 450);
  EXPECT_EQ(LuaSyntaxError(text.stubs), "");
  EXPECT_EQ(text.stubs.rfind("---@meta\n", 0), 0u);
  EXPECT_EQ(text.stubs.find("arg1"), std::string::npos);
  EXPECT_EQ(text.markdown.find("arg1"), std::string::npos);

  const ClassRegistry& registry = scripting.GetRegistry();
  int classes = 0;
  for (const auto& [key, type] : registry.Types()) {
    if (!type->isClass || !type->bound) continue;
    ++classes;
    const std::string& name = type->scriptName;
    const std::string declared = "---@class " + name + (type->parent ? " : " + type->parent->scriptName : "") + "\n";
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
  }
}

// The join finds each way words and code part: a bound name left undescribed, words about a
// name that is not bound, a parameter named other than the binding names it, a script-side name
// the scripts do not define, an unreadable name.
TEST(ApiReferenceTest, TheJoinReportsWhatDoesNotMatch) {
  auto engine = PreparedEngine();
  const Scripting& scripting = engine->GetScripting();
  const std::vector<ApiDocTable> registered = RegisteredApiDocs();

  // Every table but with the entry of one name dropped.
  auto without = [&](const std::string& dropped) {
    std::vector<ApiDoc> kept;
    for (const ApiDocTable& table : registered) {
      for (std::size_t i = 0; i < table.count; ++i) {
        if (table.entries[i].name == dropped) {
          kept.assign(table.entries, table.entries + table.count);
          kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
    }
    return kept;
  };
  auto problemsWith = [&](const std::vector<ApiDoc>& replacement, const std::string& dropped, ApiDocKind kind,
                          const std::vector<ApiDoc>& extra) {
    std::vector<ApiDocTable> tables;
    for (const ApiDocTable& table : registered) {
      bool holds = false;
      for (std::size_t i = 0; i < table.count; ++i) holds = holds || table.entries[i].name == dropped;
      if (holds) {
        tables.push_back({table.kind, replacement.data(), replacement.size()});
      } else {
        tables.push_back(table);
      }
    }
    if (!extra.empty()) tables.push_back({kind, extra.data(), extra.size()});
    return Joined(BuildApiModel(scripting.GetRegistry(), scripting.GetState(), tables).problems);
  };

  struct Case {
    const char* dropped;  // a registered entry left out, or empty
    ApiDocKind kind;
    std::vector<ApiDoc> extra;
    const char* expected;
  };
  const Case cases[] = {
      {"Camera:SetNear(distance)", ApiDocKind::Binding, {}, "'Camera:SetNear' with 1 parameter(s) has no description"},
      {"RayQuery.distance", ApiDocKind::Binding, {}, "member 'RayQuery.distance' has no description"},
      {"Camera", ApiDocKind::Binding, {}, "class 'Camera' has no description"},
      {"Physics", ApiDocKind::Binding, {}, "global 'Physics' has no description"},
      {"", ApiDocKind::Binding, {{"Camera:Fly(speed)", "Flies."}}, "'Camera:Fly(speed)' is described but not bound"},
      {"", ApiDocKind::Binding, {{"Camera:SetNear(a, b)", "Two."}}, "'Camera:SetNear(a, b)' is described but not bound"},
      {"Sound3D(parent_object)", ApiDocKind::Binding, {{"Sound3D(owner)", "A sound source."}},
       "'Sound3D(owner)' names parameter 1 'owner', bound as 'parent_object'"},
      {"", ApiDocKind::Binding, {{"Camera:SetFar(1st)", "Bad."}}, "the description 'Camera:SetFar(1st)' is unreadable: parameter '1st' is no name"},
      {"", ApiDocKind::Script, {{"NoSuchHelper(x)", "Missing."}}, "'NoSuchHelper(x)' is described but the scripts do not define it"},
      {"", ApiDocKind::Script, {{"D3DCLEAR_TARGET()", "Not a function."}}, "'D3DCLEAR_TARGET()' is described as a function but is a number"},
  };
  for (const Case& c : cases) {
    const std::vector<ApiDoc> kept = *c.dropped ? without(c.dropped) : std::vector<ApiDoc>{};
    if (*c.dropped) ASSERT_FALSE(kept.empty()) << "no registered entry " << c.dropped;
    EXPECT_EQ(problemsWith(kept, c.dropped, c.kind, c.extra), std::string(c.expected) + "\n") << c.dropped;
  }
}

// Every example in the descriptions is Lua that loads (the guides run theirs).
TEST(ApiReferenceTest, EveryExampleIsLua) {
  auto engine = PreparedEngine();
  int examples = 0;
  for (const ApiDocTable& table : RegisteredApiDocs()) {
    for (std::size_t i = 0; i < table.count; ++i) {
      if (!table.entries[i].example) continue;
      ++examples;
      EXPECT_EQ(LuaSyntaxError(table.entries[i].example), "") << table.entries[i].name;
    }
  }
  EXPECT_GT(examples, 20);
}

// What a script writer looks things up for, as it stands in the stubs.
TEST(ApiReferenceTest, TheStubsSpellOutConstructorsOverloadsMembersAndKeys) {
  auto engine = PreparedEngine();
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
           "---@param radius number ",
           "function Camera:BuildSpherical(radius, ",
           "---@return RayQuery",
           "function PhysicsManager:ShootRay(origin, direction) end",
           "---@type MainEngine\nEngine = nil\n",
           "---@class KeysCodes\n---@field Escape integer 1\n",
           "---@type KeysCodes\nKeys = {\n  Escape = 1,\n",
           "function Serialize(",
           "function delete(object) end",
           "function GameObject:AddComponent(",
           "function GraphicsUpdate() end",
           "function NetworkNode.IPToString(address) end",
       }) {
    EXPECT_NE(stubs.find(expected), std::string::npos) << expected;
  }
}

// Writing the reference opens neither a display nor a sound device: with a display that does not
// exist and a sound driver that cannot open, an attempt would be logged.
TEST(ApiReferenceTest, TheEngineWritesTheReferenceForAGameAndStartsNothing) {
  GameTree game;
  game.CopyDemoGame();
  game.Write("scripts/GameStart.lua", "print('the game started')");
  TemporaryFolder output;
  const Environment noDevices = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":97"}, {"ALSOFT_DRIVERS", "no-such-driver"}};
  const EngineRun run = RunProcess(output.Path(), EnginePath(), {game.Root(), "--api", "reference", "--log", "log.txt"},
                                   60.0, noDevices);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("the game started"), std::string::npos) << run.output;
  const std::string log = ReadFile(fs::path(output.Path()) / "log.txt");
  EXPECT_EQ(log.find("video could not be started"), std::string::npos) << log;
  EXPECT_EQ(log.find("FMOD"), std::string::npos) << log;
  const fs::path folder = fs::path(output.Path()) / "reference";
  EXPECT_NE(ReadFile(folder / ".luacheckrc").find("read_globals = {"), std::string::npos);
  const std::string stubs = ReadFile(folder / "nimbic.lua");
  const std::string markdown = ReadFile(folder / "reference.md");
  EXPECT_EQ(LuaSyntaxError(stubs), "");
  EXPECT_NE(stubs.find("function MainEngine:Exit() end"), std::string::npos);
  EXPECT_NE(markdown.find("# Nimbic script API"), std::string::npos);
  EXPECT_NE(markdown.find("| `Keys.Escape` | 1 |"), std::string::npos);
}

// The reference in docs/ is what the engine writes for the bundled game: regenerate it with
// ./nimbic --api docs/script-api after changing a binding or a description.
TEST(ApiReferenceTest, TheCommittedReferenceMatchesTheCode) {
  TemporaryFolder output;
  const EngineRun api = RunProcess(output.Path(), EnginePath(), {fs::absolute("..").string(), "--api", "reference"});
  ASSERT_EQ(api.exitCode, 0) << api.output;
  for (const char* name : {"reference.md", "nimbic.lua", ".luacheckrc"}) {
    const std::string committed = ReadFile(fs::path("../../docs/script-api") / name);
    EXPECT_FALSE(committed.empty()) << name;
    EXPECT_TRUE(committed == ReadFile(fs::path(output.Path()) / "reference" / name))
        << "docs/script-api/" << name << " is out of date: run ./nimbic --api docs/script-api";
  }
}

// luacheck with the written configuration knows every global the bundled games use (warnings
// about unknown globals only: style is the games' own business), and still catches a misspelt
// engine name or code.
TEST(ApiReferenceTest, LuacheckKnowsEveryGlobalOfTheBundledGames) {
  TemporaryFolder output;
  const EngineRun api = RunProcess(output.Path(), EnginePath(), {fs::absolute("..").string(), "--api", "reference"});
  ASSERT_EQ(api.exitCode, 0) << api.output;
  const std::string config = (fs::path(output.Path()) / "reference" / ".luacheckrc").string();
  // luacheck takes the files first: --only reads every argument after it as a code.
  const std::vector<std::string> globalsOnly = {"--config", config, "--no-color", "--codes", "--only", "111", "112", "113", "143"};
  auto check = [&](std::vector<std::string> files) {
    files.insert(files.end(), globalsOnly.begin(), globalsOnly.end());
    return RunProcess(".", "/usr/bin/luacheck", files);
  };

  const EngineRun games = check({fs::absolute("../assets/scripts").string(), fs::absolute("../template/scripts").string()});
  EXPECT_EQ(games.exitCode, 0) << games.output;
  EXPECT_NE(games.output.find("0 warnings / 0 errors"), std::string::npos) << games.output;

  const fs::path misspelt = fs::path(output.Path()) / "Misspelt.lua";
  std::ofstream(misspelt) << "Graphcis:Clear(D3DCLEAR_TARGET, ARGB(1, 0, 0, 0), 1, 0)\nprint(Keys.Escpe)\n";
  const EngineRun caught = check({misspelt.string()});
  EXPECT_NE(caught.exitCode, 0);
  EXPECT_NE(caught.output.find("(W113) accessing undefined variable 'Graphcis'"), std::string::npos) << caught.output;
  EXPECT_NE(caught.output.find("(W143) accessing undefined field 'Escpe' of global 'Keys'"), std::string::npos) << caught.output;
}

}  // namespace
}  // namespace Nimbic::Testing
