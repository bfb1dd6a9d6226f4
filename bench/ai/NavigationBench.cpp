// Nimbic's navigation mesh beside Detour on the same grids of unit quads with random holes:
// building (time and bytes held), path queries (locate both points, then search), and whether
// the two agree on which goals can be reached.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "BenchGrid.h"
#include "DetourGridMesh.h"
#include "ai/NavigationMesh.h"
#include "engine/Log.h"

namespace Nimbic {
namespace {

constexpr std::size_t kQueries = 2000;
constexpr int kQueryWindow = 40;

// Cached per size for the whole run, so every benchmark of one size sees the same grid. std::map
// nodes never move, so the returned reference stays valid. The seed 7 + quads makes each size's
// holes differ.
const BenchGrid& Grid(std::size_t quads) {
  static std::map<std::size_t, BenchGrid> grids;
  auto it = grids.find(quads);
  if (it == grids.end()) it = grids.emplace(quads, MakeBenchGrid(quads, 7u + static_cast<std::uint32_t>(quads))).first;
  return it->second;
}

const std::vector<BenchQuery>& Queries(std::size_t quads) {
  static std::map<std::size_t, std::vector<BenchQuery>> queries;
  auto it = queries.find(quads);
  // All sizes use seed 11, but they draw on different grids, so the queries still differ.
  if (it == queries.end()) it = queries.emplace(quads, MakeBenchQueries(Grid(quads), kQueries, kQueryWindow, 11u)).first;
  return it->second;
}

bool NimbicReachable(NavigationMesh& mesh, const BenchQuery& q) {
  bool onMesh = false;
  const Vector3 from{q.fromX, MeshHeight, q.fromZ}, to{q.toX, MeshHeight, q.toZ};
  // A query counts as reached only when a path comes back and onMesh is also set.
  return !mesh.PathBetweenPoints(from, to, onMesh).empty() && onMesh;
}

void BM_Build_Nimbic(benchmark::State& state) {
  const BenchGrid& grid = Grid(state.range(0));
  const std::vector<NavQuad> quads = grid.Quads();
  std::size_t bytes = 0;
  for (auto _ : state) {
    NavigationMesh mesh;
    mesh.SetQuads(quads);
    // Only the last iteration's size is reported; each iteration builds the same mesh from the
    // same quads.
    bytes = mesh.MemoryBytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["quads"] = double(grid.QuadCount());
  state.counters["bytes"] = double(bytes);
  // Divided by the walkable cell count, which is the number of quads passed in.
  state.counters["bytes_per_quad"] = double(bytes) / double(grid.QuadCount());
}

void BM_Build_Detour(benchmark::State& state) {
  const BenchGrid& grid = Grid(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = DetourBytesInUse();
    DetourGridMesh mesh(grid);
    // The rise in live Detour bytes while the mesh exists is what the mesh holds. The mesh is
    // destroyed at the end of each iteration, so the next iteration starts from the same baseline.
    bytes = DetourBytesInUse() - before;
    if (!mesh.IsValid()) state.SkipWithError("Detour could not build the grid");
  }
  state.counters["quads"] = double(grid.QuadCount());
  state.counters["bytes"] = double(bytes);
  state.counters["bytes_per_quad"] = double(bytes) / double(grid.QuadCount());
}

void BM_Query_Nimbic(benchmark::State& state) {
  NavigationMesh mesh;
  mesh.SetQuads(Grid(state.range(0)).Quads());
  const std::vector<BenchQuery>& queries = Queries(state.range(0));
  std::size_t k = 0, reached = 0;
  // The first pass over the queries also sizes the search state.
  for (const BenchQuery& q : queries) NimbicReachable(mesh, q);
  for (auto _ : state) {
    reached += NimbicReachable(mesh, queries[k]) ? 1 : 0;
    // Cycles through the 2000 fixed queries, so long runs repeat the same mix.
    k = (k + 1) % queries.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["queries_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // Keeps the reached count live, so the timed calls are not dropped.
  benchmark::DoNotOptimize(reached);
}

void BM_Query_Detour(benchmark::State& state) {
  DetourGridMesh mesh(Grid(state.range(0)));
  const std::vector<BenchQuery>& queries = Queries(state.range(0));
  std::size_t k = 0, reached = 0;
  for (auto _ : state) {
    reached += mesh.Reachable(queries[k]) ? 1 : 0;
    k = (k + 1) % queries.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["queries_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  benchmark::DoNotOptimize(reached);
}

// Every query answered by both: the share on which they agree (must be 1) and the share reached.
void BM_Reachability_Agreement(benchmark::State& state) {
  NavigationMesh nimbic;
  nimbic.SetQuads(Grid(state.range(0)).Quads());
  DetourGridMesh detour(Grid(state.range(0)));
  const std::vector<BenchQuery>& queries = Queries(state.range(0));
  std::size_t agree = 0, reached = 0;
  for (auto _ : state) {
    agree = reached = 0;
    for (const BenchQuery& q : queries) {
      const bool a = NimbicReachable(nimbic, q);
      // One point for every query where both libraries give the same answer, reached or not.
      agree += a == detour.Reachable(q) ? 1 : 0;
      reached += a ? 1 : 0;
    }
  }
  // With 2000 queries, 1999 equal answers would give 0.9995.
  state.counters["agreement"] = double(agree) / double(queries.size());
  state.counters["reached"] = double(reached) / double(queries.size());
}

// Each size is the number of walkable quads asked of MakeBenchGrid.
#define NIMBIC_GRID_SIZES Arg(1000)->Arg(10000)->Arg(100000)
BENCHMARK(BM_Build_Nimbic)->NIMBIC_GRID_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build_Detour)->NIMBIC_GRID_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Query_Nimbic)->NIMBIC_GRID_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Query_Detour)->NIMBIC_GRID_SIZES->Unit(benchmark::kMicrosecond);
// A single iteration: one pass over all queries is enough to fill both counters.
BENCHMARK(BM_Reachability_Agreement)->NIMBIC_GRID_SIZES->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Nimbic

BENCHMARK_MAIN();
