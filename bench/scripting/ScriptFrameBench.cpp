// Script time of a frame in a script-heavy game: 1,000 game objects whose Update does vector
// math and two bound calls, run the way the engine runs them each frame ("$game_object_updates$"
// through CallAllInGlobal), plus a pure-Lua A* over a 100x100 grid. Built once per script
// engine (build/bench on LuaJIT, build/bench-puc on PUC Lua); `./nimbic bench` runs both and
// prints the ratios. Counted per frame: the time, and the traces LuaJIT started and aborted
// (none on PUC), which tell whether the frame runs compiled or in the interpreter.
#include <benchmark/benchmark.h>

#include <string>

extern "C" {
#include <lauxlib.h>
}

#include "scripting/Scripting.h"

namespace {

void Quiet(const char*, void*) {}

constexpr int kObjects = 1000;

// What an Update reaches through the binding layer: a body owned by the engine.
struct Body {
  float speed = 1.0f;
  float heading = 0.0f;
  float Speed() const { return speed; }
  void Turn(float radians) { heading += radians; }
};
struct World {
  Body bodies[kObjects];
  Body& Get(int index) { return bodies[index]; }
};

// Game objects as game code writes them: a small vector class with operators, objects as
// tables with an Update method, per-object state in fields.
constexpr const char* kGame = R"(
  local sqrt = math.sqrt
  local Vec = {}
  Vec.__index = Vec
  local function V(x, y, z) return setmetatable({x = x, y = y, z = z}, Vec) end
  function Vec.__add(a, b) return V(a.x + b.x, a.y + b.y, a.z + b.z) end
  function Vec.__sub(a, b) return V(a.x - b.x, a.y - b.y, a.z - b.z) end
  function Vec.__mul(a, s) return V(a.x * s, a.y * s, a.z * s) end
  function Vec:Dot(b) return self.x * b.x + self.y * b.y + self.z * b.z end
  function Vec:Cross(b) return V(self.y * b.z - self.z * b.y, self.z * b.x - self.x * b.z, self.x * b.y - self.y * b.x) end
  function Vec:Length() return sqrt(self:Dot(self)) end
  function Vec:Normalized() local l = self:Length() if l > 0 then return self * (1 / l) end return V(0, 0, 0) end

  local Mover = {}
  Mover.__index = Mover
  function Mover:Update()
    local dt = 1 / 60
    local toTarget = (self.target - self.position):Normalized()
    local side = toTarget:Cross(UP)
    local speed = self.body:Speed()
    self.velocity = (self.velocity * 0.9) + (toTarget * (speed * 0.1)) + side * 0.01
    self.position = self.position + self.velocity * dt
    if (self.target - self.position):Length() < 0.5 then self.target = self.target * -1 end
    self.body:Turn(toTarget:Dot(self.velocity) * dt)
  end

  UP = V(0, 1, 0)
  local updates = {}
  _G["$game_object_updates$"] = updates
  for i = 1, OBJECTS do
    local mover = setmetatable({body = Bodies:Get(i - 1), position = V(i % 17, 0, i % 13), velocity = V(0, 0, 0),
                                target = V(50 - i % 100, 0, 25 - i % 50)}, Mover)
    updates[i] = function() mover:Update() end
  end

  -- The same traversal as a Lua loop, one protected call per entry: tells how much of LuaJIT's
  -- figure is lost to entering every update from native code, where the traces of the small
  -- functions return into frames they did not start in ("NYI: return to lower frame").
  local traceback, xpcall = debug.traceback, xpcall
  function UpdateInLua()
    for _, update in pairs(updates) do xpcall(update, traceback) end
  end
)";

// A* with a binary heap over a 100x100 grid of open cells and walls, 4-neighbour moves.
constexpr const char* kPathfinding = R"(
  local W, H = 100, 100
  local blocked = {}
  for y = 1, H do
    for x = 1, W do
      -- Walls every tenth column with a gap that moves, so the path winds.
      blocked[(y - 1) * W + x] = x % 10 == 5 and y ~= (x * 7) % H + 1
    end
  end
  local abs, floor = math.abs, math.floor

  local function AStar(sx, sy, gx, gy)
    local start, goal = (sy - 1) * W + sx, (gy - 1) * W + gx
    local g, from, closed = {[start] = 0}, {}, {}
    local heap, f, n = {start}, {[start] = abs(gx - sx) + abs(gy - sy)}, 1
    while n > 0 do
      local current = heap[1]
      heap[1] = heap[n]; heap[n] = nil; n = n - 1
      local i = 1
      while true do
        local l, r, s = 2 * i, 2 * i + 1, i
        if l <= n and f[heap[l]] < f[heap[s]] then s = l end
        if r <= n and f[heap[r]] < f[heap[s]] then s = r end
        if s == i then break end
        heap[i], heap[s] = heap[s], heap[i]; i = s
      end
      if current == goal then
        local length = 0
        while from[current] do current = from[current]; length = length + 1 end
        return length
      end
      if not closed[current] then
        closed[current] = true
        local cx, cy = (current - 1) % W + 1, floor((current - 1) / W) + 1
        for d = 1, 4 do
          local nx, ny = cx, cy
          if d == 1 then nx = cx + 1 elseif d == 2 then nx = cx - 1 elseif d == 3 then ny = cy + 1 else ny = cy - 1 end
          if nx >= 1 and nx <= W and ny >= 1 and ny <= H then
            local next = (ny - 1) * W + nx
            if not blocked[next] and not closed[next] then
              local cost = g[current] + 1
              if g[next] == nil or cost < g[next] then
                g[next], from[next] = cost, current
                f[next] = cost + abs(gx - nx) + abs(gy - ny)
                n = n + 1; heap[n] = next
                local j = n
                while j > 1 do
                  local p = floor(j / 2)
                  if f[heap[p]] <= f[heap[j]] then break end
                  heap[p], heap[j] = heap[j], heap[p]; j = p
                end
              end
            end
          end
        end
      end
    end
    return nil
  end
  FindPath = function() PATH_LENGTH = AStar(1, 1, W, H) end
)";

// Counts LuaJIT's trace events from the moment it is installed; nothing on PUC Lua.
constexpr const char* kTraceCounter = R"(
  TRACES = {start = 0, abort = 0}
  if rawget(_G, "jit") then
    jit.attach(function(what) if TRACES[what] then TRACES[what] = TRACES[what] + 1 end end, "trace")
  end
)";

class ScriptGame {
 public:
  ScriptGame() : mScripting(nullptr, &Quiet, "no-essentials/") {
    mScripting.BindClass<Body>("Body");
    mScripting.BindMethod<Body>("Speed", &Body::Speed);
    mScripting.BindMethod<Body>("Turn", &Body::Turn);
    mScripting.BindClass<World>("World");
    mScripting.BindMethod<World>("Get", &World::Get);
    mScripting.AddGlobalReference<World>("Bodies", &mWorld);
    lua_State* L = mScripting.GetState();
    lua_pushinteger(L, kObjects);
    lua_setglobal(L, "OBJECTS");
    for (const char* chunk : {kGame, kPathfinding, kTraceCounter}) {
      if (luaL_dostring(L, chunk) != 0) {
        mError = lua_tostring(L, -1);
        return;
      }
    }
  }

  void Run(const char* code) {
    if (luaL_dostring(mScripting.GetState(), code) != 0) mError = lua_tostring(mScripting.GetState(), -1);
    lua_settop(mScripting.GetState(), 0);
  }
  double Global(const char* expression) {
    lua_State* L = mScripting.GetState();
    const std::string code = std::string("return ") + expression;
    double value = -1;
    if (luaL_dostring(L, code.c_str()) == 0) value = lua_tonumber(L, -1);
    lua_settop(L, 0);
    return value;
  }

  World mWorld;  // engine-owned: scripts reach its bodies by reference
  Nimbic::Scripting mScripting;
  std::string mError;
};

enum class Updates { kNone, kEngine, kLuaLoop };

void Frame(benchmark::State& state, Updates updates, bool pathfinding) {
  ScriptGame game;
  if (!game.mError.empty()) {
    state.SkipWithError(game.mError.c_str());
    return;
  }
  const auto frame = [&] {
    if (updates == Updates::kEngine) game.mScripting.CallAllInGlobal("$game_object_updates$");
    if (updates == Updates::kLuaLoop) game.mScripting.CallGlobal("UpdateInLua");
    if (pathfinding) game.mScripting.CallGlobal("FindPath");
  };
  for (int warmUp = 0; warmUp < 20; ++warmUp) frame();
  if (pathfinding && game.Global("PATH_LENGTH or -1") < 198) {
    state.SkipWithError("the A* found no path");
    return;
  }
  game.Run("TRACES.start, TRACES.abort = 0, 0");
  for (auto _ : state) frame();
  state.counters["traces_started"] = benchmark::Counter(game.Global("TRACES.start"), benchmark::Counter::kAvgIterations);
  state.counters["traces_aborted"] = benchmark::Counter(game.Global("TRACES.abort"), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(Frame, script_frame, Updates::kEngine, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, object_updates, Updates::kEngine, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, astar_100x100, Updates::kNone, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, object_updates_from_a_lua_loop, Updates::kLuaLoop, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
