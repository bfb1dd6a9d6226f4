// Nimbic's physics beside Bullet on the same scenes: falling boxes at growing counts (median step
// time and how it scales), a tower and a pyramid (do they stand), and rays against many bodies
// and against a 10,000-triangle mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchScenes.h"
#include "BenchWorlds.h"
#include "DeterminismScene.h"

namespace Nimbic::Bench {
namespace {

using WorldMaker = std::function<std::unique_ptr<BenchWorld>()>;

// name is both the benchmark suffix and the key in StepMedians. make returns a fresh world on each
// call.
struct Peer {
  const char* name;
  WorldMaker make;
};

// Static, so the Peer references captured by the registered lambdas stay valid for the whole run.
const std::vector<Peer>& Peers() {
  static const std::vector<Peer> peers = {
      {"Nimbic", [] { return MakeNimbicWorld(true); }},
      {"NimbicAllPairs", [] { return MakeNimbicWorld(false); }},
      {"Bullet", [] { return MakeBulletWorld(); }},
  };
  return peers;
}

double ThreadMilliseconds() { return ThreadSeconds() * 1e3; }

// Median step milliseconds (thread CPU time) by (peer, n), for the summary.
std::map<std::string, std::map<int, double>>& StepMedians() {
  // BM_FallingBoxes fills this as each run ends, and PrintSummary reads it after all benchmarks.
  // Keys are peer name and then n, so the values come out in ascending n.
  static std::map<std::string, std::map<int, double>> medians;
  return medians;
}

// n unit boxes over a 60 × 60 ground (10 thick, so sinking boxes still touch it), in a grid 1.5
// apart, starting 0.5 to 3.5 above the ground so they land at different times.
void FallingBoxes(BenchWorld& world, int n) {
  world.AddStaticBox({0, -5, 0}, {80, 10, 80});
  // side is the ceiling of √n, so the grid is square with the last row possibly short; e.g. n =
  // 500 gives side 23, x from -17.25 to 15.75, and a last row of 17.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  for (int k = 0; k < n; ++k) {
    const float x = (static_cast<float>(k % side) - side * 0.5f) * 1.5f;
    const float z = (static_cast<float>(k / side) - side * 0.5f) * 1.5f;
    // k % 4 cycles the centre heights through 1, 2, 3 and 4.
    world.AddDynamicBox({x, 1.0f + static_cast<float>(k % 4), z}, {1, 1, 1});
  }
}

void BM_FallingBoxes(benchmark::State& state, const Peer& peer) {
  const int n = static_cast<int>(state.range(0));
  // One world per run, so successive iterations continue the same simulation; 200 iterations are 2
  // s of falling and settling.
  auto world = peer.make();
  FallingBoxes(*world, n);
  std::vector<double> stepMs;
  for (auto _ : state) {
    const double start = ThreadMilliseconds();
    world->Step();
    stepMs.push_back(ThreadMilliseconds() - start);
  }
  std::sort(stepMs.begin(), stepMs.end());
  // After sorting, the median is the upper middle element, element 100 of 200.
  const double median = stepMs.empty() ? 0.0 : stepMs[stepMs.size() / 2];
  state.counters["median_ms"] = median;
  // A repeated run with the same peer and n overwrites the earlier figure.
  StepMedians()[peer.name][n] = median;
}

// Where each box should stay: a 10-box tower, or a 5-4-3-2-1 pyramid of unit boxes.
std::vector<Vec> Tower() {
  std::vector<Vec> boxes;
  // Centres at 0.5 + level put each unit box on the one below, and the bottom box on the ground's
  // top at y = 0.
  for (int level = 0; level < 10; ++level) boxes.push_back({0, 0.5f + level, 0});
  return boxes;
}
std::vector<Vec> Pyramid() {
  std::vector<Vec> boxes;
  for (int row = 0; row < 5; ++row) {
    // Row r holds 5 - r boxes centred on x = 0 at a pitch of 1.02, each over a gap below; e.g. row
    // 0 spans x = ±2.04 and row 4 is a single box at 0.
    for (int k = 0; k < 5 - row; ++k) boxes.push_back({(k - (4 - row) * 0.5f) * 1.02f, 0.5f + row, 0});
  }
  return boxes;
}

// Runs 5 s; returns the largest drift of any box from its start.
float LargestDrift(const Peer& peer, const std::vector<Vec>& boxes) {
  auto world = peer.make();
  // The ground's top face is at y = 0, matching the 0.5 centre height of the lowest boxes.
  world->AddStaticBox({0, -0.5f, 0}, {40, 1, 40});
  // Each box's world index equals its position in boxes, because AddDynamicBox returns indices in
  // order.
  for (const Vec& box : boxes) world->AddDynamicBox(box, {1, 1, 1});
  // 500 steps of 0.01 s make the 5 s.
  for (int step = 0; step < 500; ++step) world->Step();
  float drift = 0.0f;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const Vec p = world->Position(static_cast<int>(k));
    const float dx = p.x - boxes[k].x, dy = p.y - boxes[k].y, dz = p.z - boxes[k].z;
    drift = std::max(drift, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  return drift;
}

// 1000 boxes in a 10 × 10 × 10 block, 3 apart, never stepped.
void BM_RaysAgainstBodies(benchmark::State& state, const Peer& peer) {
  auto world = peer.make();
  BoxBlock(*world);
  const auto rays = RandomRays(5);
  int hits = 0;
  for (auto _ : state) {
    // hits is summed and passed to DoNotOptimize so the ray calls are not optimised away.
    for (const auto& [from, direction] : rays) hits += world->Ray(from, direction) >= 0.0f;
  }
  benchmark::DoNotOptimize(hits);
  // kIsRate divides by the elapsed time, and each iteration casts 1000 rays, so this gives rays
  // per second.
  state.counters["rays_per_s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_RaysAgainstMesh(benchmark::State& state, const Peer& peer) {
  std::vector<float> positions;
  std::vector<std::uint32_t> indices;
  HeightField(positions, indices);
  auto world = peer.make();
  std::size_t bytes = 0;
  // The build runs once, outside the timed loop, and is reported as a counter.
  const double buildSeconds = world->AddMesh(positions, indices, bytes);
  const auto rays = RandomRays(9);
  int hits = 0;
  for (auto _ : state) {
    for (const auto& [from, direction] : rays) hits += world->Ray(from, direction) >= 0.0f;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["rays_per_s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["build_cpu_ms"] = buildSeconds * 1000.0;
  state.counters["tree_KiB"] = static_cast<double>(bytes) / 1024.0;
  // This averages hits per pass of 1000 rays over all iterations.
  state.counters["hits_per_1000"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// The tree build alone, on a fresh world each time: thread CPU time of the build as the
// iteration time, so making the world is not counted.
void BM_BuildMesh(benchmark::State& state, const Peer& peer) {
  std::vector<float> positions;
  std::vector<std::uint32_t> indices;
  HeightField(positions, indices);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The world is made inside the loop, but manual timing counts only the build seconds passed to
    // SetIterationTime.
    auto world = peer.make();
    state.SetIterationTime(world->AddMesh(positions, indices, bytes));
  }
  // bytes holds the last iteration's figure, which is the same each time for the same mesh.
  state.counters["tree_KiB"] = static_cast<double>(bytes) / 1024.0;
}

// Least-squares slope of log(time) against log(n).
double ScalingExponent(const std::map<int, double>& medians) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  int count = 0;
  for (const auto& [n, ms] : medians) {
    // Non-positive medians are skipped because their log is undefined. Fewer than two usable
    // points return 0.
    if (ms <= 0.0) continue;
    const double x = std::log(static_cast<double>(n)), y = std::log(ms);
    sx += x, sy += y, sxx += x * x, sxy += x * y;
    ++count;
  }
  if (count < 2) return 0.0;
  // This is the least-squares slope (N Σxy - Σx Σy) / (N Σxx - (Σx)²); e.g. 1 ms at n = 100 and 10
  // ms at n = 1000 give 1, meaning linear scaling.
  return (count * sxy - sx * sy) / (count * sxx - sx * sx);
}

void RegisterAll() {
  for (const Peer& peer : Peers()) {
    auto* falling = benchmark::RegisterBenchmark((std::string("FallingBoxes/") + peer.name).c_str(),
                                                 [&peer](benchmark::State& s) { BM_FallingBoxes(s, peer); });
    // A fixed 200 iterations makes each run exactly 200 steps of the same world.
    falling->Unit(benchmark::kMillisecond)->Iterations(200);
    for (int n : {100, 500, 1000, 2000, 4000}) {
      if (std::string(peer.name) == "NimbicAllPairs" && n > 1000) continue;  // quadratic: minutes per run
      falling->Arg(n);
    }
    benchmark::RegisterBenchmark((std::string("RaysAgainst1000Bodies/") + peer.name).c_str(),
                                 [&peer](benchmark::State& s) { BM_RaysAgainstBodies(s, peer); })
        ->Unit(benchmark::kMillisecond);
    if (std::string(peer.name) != "NimbicAllPairs") {
      benchmark::RegisterBenchmark((std::string("RaysAgainst10000Triangles/") + peer.name).c_str(),
                                   [&peer](benchmark::State& s) { BM_RaysAgainstMesh(s, peer); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string("Build10000TriangleTree/") + peer.name).c_str(),
                                   [&peer](benchmark::State& s) { BM_BuildMesh(s, peer); })
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime();
    }
  }
}

void PrintSummary() {
  std::printf("\nStep scaling (median CPU ms per step; exponent of a power-law fit over n):\n");
  // Must follow RunSpecifiedBenchmarks. If a filter skipped FallingBoxes, nothing is printed here.
  for (const auto& [peer, medians] : StepMedians()) {
    std::printf("  %-15s", peer.c_str());
    for (const auto& [n, ms] : medians) std::printf("  n=%d: %.3f", n, ms);
    std::printf("  exponent %.2f\n", ScalingExponent(medians));
  }
  const auto& medians = StepMedians();
  // The ratio is printed only when both peers ran at n = 1000 and Bullet's median is positive,
  // which avoids a missing key and a division by zero.
  if (medians.count("Nimbic") && medians.count("Bullet") && medians.at("Nimbic").count(1000) &&
      medians.at("Bullet").count(1000) && medians.at("Bullet").at(1000) > 0.0) {
    std::printf("  n=1000: Nimbic / Bullet = %.2f (goal <= 1.0)\n",
                medians.at("Nimbic").at(1000) / medians.at("Bullet").at(1000));
  }
  std::printf("\nStability after 5 s (largest drift of any box from its start; standing if < 0.1):\n");
  for (const Peer& peer : Peers()) {
    if (std::string(peer.name) == "NimbicAllPairs") continue;
    // Stability runs here, outside any benchmark timing, on fresh worlds.
    const float tower = LargestDrift(peer, Tower());
    const float pyramid = LargestDrift(peer, Pyramid());
    std::printf("  %-15s tower %.3f (%s)  pyramid %.3f (%s)\n", peer.name, tower, tower < 0.1f ? "stands" : "falls",
                pyramid, pyramid < 0.1f ? "stands" : "falls");
  }
}

}  // namespace
}  // namespace Nimbic::Bench

int main(int argc, char** argv) {
  // Same inputs, same bits, in this optimised build as in the sanitizer test build.
  for (bool sleeping : {true, false}) {
    // The determinism scene runs with sleeping on and then off, and each hash is compared with the
    // recorded constant for that mode. Any mismatch exits with 1 before a benchmark runs.
    const std::uint64_t hash = Nimbic::Testing::RunDeterminismScene(sleeping);
    const std::uint64_t recorded =
        sleeping ? Nimbic::Testing::kDeterminismSceneHash : Nimbic::Testing::kDeterminismSceneHashAwake;
    if (hash != recorded) {
      std::printf("Determinism scene (sleeping %s): hash 0x%016llx differs from the recorded 0x%016llx\n",
                  sleeping ? "on" : "off", static_cast<unsigned long long>(hash),
                  static_cast<unsigned long long>(recorded));
      return 1;
    }
    std::printf("Determinism scene (sleeping %s): hash matches the recorded 0x%016llx\n", sleeping ? "on" : "off",
                static_cast<unsigned long long>(hash));
  }
  // Runs after the determinism check and takes the benchmark library's own flags from argv.
  benchmark::Initialize(&argc, argv);
  Nimbic::Bench::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  // Runs after the benchmarks, because it reads the medians they recorded.
  Nimbic::Bench::PrintSummary();
  benchmark::Shutdown();
  return 0;
}
