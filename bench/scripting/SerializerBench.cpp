// Serialize/Deserialize beside lua-cjson encode/decode of the same table in the same state.
// Throughput is counted in each format's own bytes; items/s compares tables per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include "scripting/Serializer.h"

namespace {

// A game-state message: arrays and string-keyed records, which both formats carry whole.
constexpr const char* kSetup = R"(
  cjson = require('cjson')
  sample = {name = 'player-state', tick = 123456, players = {}}
  for i = 1, 24 do
    sample.players[i] = {
      id = i, name = 'player' .. i, health = 100 - i * 0.75, alive = i % 3 ~= 0,
      position = {x = i * 1.25, y = -i * 0.5, z = 3.75},
      tags = {'red', 'fast', 'level' .. i},
    }
  end
  encoded = {serializer = Serialize(sample), cjson = cjson.encode(sample)}
  decode = {serializer = Deserialize, cjson = cjson.decode}
  encode = {serializer = Serialize, cjson = cjson.encode}
)";

// One state for all four benchmarks, so both peers work on the very same table.
struct ScriptState {
  ScriptState() : L(luaL_newstate()) {
    luaL_openlibs(L);
    Nimbic::OpenSerializer(L);
    if (luaL_dostring(L, kSetup) != 0) error = lua_tostring(L, -1);
    lua_settop(L, 0);
  }
  ~ScriptState() { lua_close(L); }

  lua_State* L;
  std::string error;
};

ScriptState& State() {
  static ScriptState state;
  return state;
}

// Pushes t[field] of the global table t.
void PushField(lua_State* L, const char* table, const char* field) {
  lua_getglobal(L, table);
  lua_getfield(L, -1, field);
  lua_remove(L, -2);
}

void Run(benchmark::State& state, const char* peer, bool encoding) {
  ScriptState& script = State();
  if (!script.error.empty()) {
    state.SkipWithError(script.error.c_str());
    return;
  }
  lua_State* L = script.L;
  PushField(L, "encoded", peer);
  const auto bytes = static_cast<std::int64_t>(lua_objlen(L, -1));
  const int input = lua_gettop(L);
  if (encoding) lua_getglobal(L, "sample");
  PushField(L, encoding ? "encode" : "decode", peer);
  const int function = lua_gettop(L);
  const int argument = encoding ? function - 1 : input;
  for (auto _ : state) {
    lua_pushvalue(L, function);
    lua_pushvalue(L, argument);
    lua_call(L, 1, 1);
    benchmark::DoNotOptimize(lua_topointer(L, -1));
    lua_pop(L, 1);
  }
  lua_settop(L, 0);
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations());
  state.counters["encoded_bytes"] = static_cast<double>(bytes);
}

void BM_Serialize(benchmark::State& state) { Run(state, "serializer", true); }
void BM_CjsonEncode(benchmark::State& state) { Run(state, "cjson", true); }
void BM_Deserialize(benchmark::State& state) { Run(state, "serializer", false); }
void BM_CjsonDecode(benchmark::State& state) { Run(state, "cjson", false); }

BENCHMARK(BM_Serialize);
BENCHMARK(BM_CjsonEncode);
BENCHMARK(BM_Deserialize);
BENCHMARK(BM_CjsonDecode);

}  // namespace

BENCHMARK_MAIN();
