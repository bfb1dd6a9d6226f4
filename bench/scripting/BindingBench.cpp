// The binding layer beside its peers: a hand-written lua_CFunction binding (the limit) and
// tolua++, each running the same script loops over the same native classes. Reported per call:
// the time and the number of Lua allocations (calls of the state's allocator that allocate or
// grow a block).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include <tolua++.h>

#include "BindingBenchTolua.h"
#include "BindingBenchTypes.h"
#include "HandWrittenBinding.h"
#include "scripting/Scripting.h"

namespace {

std::size_t gAllocations = 0;

// The C library's allocator, counting. It may replace the allocator of a live state only where
// that state allocates with the C library too (the Nimbic peer on both engines, PUC Lua's
// luaL_newstate, not LuaJIT's), so the other peers start with it.
void* CountingAlloc(void*, void* block, std::size_t oldSize, std::size_t newSize) {
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  if (newSize > oldSize || !block) ++gAllocations;
  return std::realloc(block, newSize);
}

void Quiet(const char*, void*) {}

// Engine-owned objects that scripts reach by reference: a plain pointer, and a tracked object
// whose reference is checked against its handle on every use.
struct PlainPart {
  int value = 0;
  int Add(int a) { return value += a; }
};
struct TrackedPart : Nimbic::TrackedObject {
  int value = 0;
  int Add(int a) { return value += a; }
};
struct Parts {
  PlainPart plain;
  TrackedPart tracked;
  PlainPart& Plain() { return plain; }
  TrackedPart& Tracked() { return tracked; }
};

struct NimbicPeer {
  NimbicPeer() : scripting(nullptr, &Quiet, "no-essentials/") {
    using Nimbic::Scripting;
    Scripting& s = scripting;
    s.BindClass<Counter>("Counter");
    s.BindConstructor<Counter>("");
    s.BindMethod<Counter>("Add", &Counter::Add);
    s.BindMethod<Counter>("Mix", static_cast<int (Counter::*)(int)>(&Counter::Mix));
    s.BindMethod<Counter>("Mix", static_cast<int (Counter::*)(int, int)>(&Counter::Mix));
    s.BindMethod<Counter>("Mix", static_cast<int (Counter::*)(int, int, int)>(&Counter::Mix));
    s.BindMember<Counter>("value", &Counter::value);
    s.BindClass<Vec3>("Vec3");
    s.BindConstructor<Vec3, float, float, float>("float x, float y, float z");
    s.BindFunction("Twice", &Twice);
    s.BindClass<PlainPart>("PlainPart");
    s.BindMethod<PlainPart>("Add", &PlainPart::Add);
    s.BindClass<TrackedPart>("TrackedPart");
    s.BindMethod<TrackedPart>("Add", &TrackedPart::Add);
    s.BindClass<Parts>("PartStore");
    s.BindMethod<Parts>("Plain", &Parts::Plain);
    s.BindMethod<Parts>("Tracked", &Parts::Tracked);
    s.AddGlobalReference<Parts>("Parts", &parts);
  }
  lua_State* State() { return scripting.GetState(); }
  Parts parts;
  Nimbic::Scripting scripting;
};

struct HandWrittenPeer {
  HandWrittenPeer() : state(lua_newstate(&CountingAlloc, nullptr)) {
    luaL_openlibs(state);
    OpenHandWrittenBinding(state);
  }
  ~HandWrittenPeer() { lua_close(state); }
  lua_State* State() { return state; }
  lua_State* state;
};

struct ToluaPeer {
  ToluaPeer() : state(lua_newstate(&CountingAlloc, nullptr)) {
    luaL_openlibs(state);
    tolua_bindingbench_open(state);
  }
  ~ToluaPeer() { lua_close(state); }
  lua_State* State() { return state; }
  lua_State* state;
};

// The loop bodies; `o` is a Counter, `i` the loop counter.
const char* const kEmpty = "local v = i";
const char* const kMethodOneOverload = "o:Add(1)";
const char* const kMethodThreeOverloads = "o:Mix(i, 2, 3)";
const char* const kFreeFunction = "Twice(i)";
const char* const kGetter = "local v = o.value";
const char* const kSetter = "o.value = i";
const char* const kConstruct = "local v = Vec3(i, 2, 3)";

constexpr int kCallsPerRun = 10000;

// prelude runs once before the loop (in the chunk that makes it), body on every iteration.
template <class Peer>
void Loop(benchmark::State& state, const char* prelude, const char* body) {
  Peer peer;
  lua_State* L = peer.State();
  lua_setallocf(L, &CountingAlloc, nullptr);
  const std::string code =
      std::string("local o = Counter() ") + prelude + " return function(n) for i = 1, n do " + body + " end end";
  if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    state.SkipWithError(lua_tostring(L, -1));
    return;
  }
  const int loop = luaL_ref(L, LUA_REGISTRYINDEX);
  // One warm-up run: first lookups, string interning and table growth are not per call.
  lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
  lua_pushinteger(L, kCallsPerRun);
  lua_call(L, 1, 0);
  lua_gc(L, LUA_GCCOLLECT, 0);
  gAllocations = 0;
  std::size_t calls = 0;
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
    lua_pushinteger(L, kCallsPerRun);
    if (lua_pcall(L, 1, 0, 0) != 0) {
      state.SkipWithError(lua_tostring(L, -1));
      return;
    }
    calls += kCallsPerRun;
  }
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_call"] = static_cast<double>(gAllocations) / static_cast<double>(calls);
}

void HandWritten(benchmark::State& state, const char* prelude, const char* body) {
  Loop<HandWrittenPeer>(state, prelude, body);
}
void Nimbic(benchmark::State& state, const char* prelude, const char* body) { Loop<NimbicPeer>(state, prelude, body); }
void Tolua(benchmark::State& state, const char* prelude, const char* body) { Loop<ToluaPeer>(state, prelude, body); }

#define BINDING_PEERS(name, prelude, body)                 \
  BENCHMARK_CAPTURE(HandWritten, name, prelude, body);     \
  BENCHMARK_CAPTURE(Nimbic, name, prelude, body);          \
  BENCHMARK_CAPTURE(Tolua, name, prelude, body)

BINDING_PEERS(empty_loop, "", kEmpty);
BINDING_PEERS(method_one_overload, "", kMethodOneOverload);
BINDING_PEERS(method_three_overloads, "", kMethodThreeOverloads);
BINDING_PEERS(free_function, "", kFreeFunction);
// The same call with the function kept in a local: the dispatch alone, without the global
// lookup.
BINDING_PEERS(free_function_in_local, "local Twice = Twice", kFreeFunction);
BINDING_PEERS(getter, "", kGetter);
BINDING_PEERS(setter, "", kSetter);
BINDING_PEERS(construct_value, "", kConstruct);

// The binding layer alone: the cost of safe references, as a method call through a reference
// and as handing a reference out, untracked beside tracked.
BENCHMARK_CAPTURE(Nimbic, method_via_plain_reference, "local r = Parts:Plain()", "r:Add(1)");
BENCHMARK_CAPTURE(Nimbic, method_via_tracked_reference, "local r = Parts:Tracked()", "r:Add(1)");
BENCHMARK_CAPTURE(Nimbic, hand_out_plain_reference, "", "local r = Parts:Plain()");
BENCHMARK_CAPTURE(Nimbic, hand_out_tracked_reference, "", "local r = Parts:Tracked()");

}  // namespace

BENCHMARK_MAIN();
