// Scenes that show how the contact solve behaves, Nimbic beside Bullet: a 30-box wall hit by a fast
// box (fastest body, energy against the start, boxes knocked down), a box dropped on the floor
// (how fast it rebounds), and a pile of 1,000 boxes at rest against the same pile in motion (step
// cost, with and without sleeping).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "BenchWorlds.h"

namespace Nimbic::Bench {
namespace {

constexpr float kGravity = 20.0f;

struct Peer {
  const char* name;
  std::function<std::unique_ptr<BenchWorld>()> make;
};

const std::vector<Peer>& Peers() {
  static const std::vector<Peer> peers = {
      {"Nimbic", [] { return MakeNimbicWorld(true); }},
      {"Bullet", [] { return MakeBulletWorld(); }},
  };
  return peers;
}

float LengthOf(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Kinetic and potential energy of unit cubes of mass 1 (inertia 1/6 about every axis).
double Energy(const BenchWorld& world, int boxes) {
  double energy = 0.0;
  for (int k = 0; k < boxes; ++k) {
    const float speed = LengthOf(world.Velocity(k));
    const float spin = LengthOf(world.AngularVelocity(k));
    energy += 0.5 * speed * speed + 0.5 * spin * spin / 6.0 + kGravity * world.Position(k).y;
  }
  return energy;
}

// A wall 6 boxes wide and 5 high, set on the floor, and a box at 30 m/s flying into it at the
// height of its second row. Over 3 s: the fastest any body goes, the most the total energy ever
// exceeds the start's (which includes the projectile's), and how many wall boxes end more than
// half a metre from where they stood.
void BM_WallHitByAFastBox(benchmark::State& state, const Peer& peer) {
  float fastest = 0.0f;
  double energyGain = 0.0;
  int knocked = 0;
  for (auto _ : state) {
    auto world = peer.make();
    world->AddStaticBox({0, -0.5f, 0}, {60, 1, 60});
    std::vector<Vec> starts;
    for (int level = 0; level < 5; ++level) {
      for (int k = 0; k < 6; ++k) {
        starts.push_back({(k - 2.5f) * 1.01f, 0.5f + level, 0});
        world->AddDynamicBox(starts.back(), {1, 1, 1});
      }
    }
    const int wall = static_cast<int>(starts.size());
    world->AddDynamicBox({0.3f, 1.8f, -6}, {1, 1, 1});
    world->SetVelocity(wall, {0, 0, 30});
    const double start = Energy(*world, wall + 1);
    fastest = 0.0f;
    energyGain = 0.0;
    for (int step = 0; step < 300; ++step) {
      world->Step();
      for (int k = 0; k <= wall; ++k) fastest = std::max(fastest, LengthOf(world->Velocity(k)));
      energyGain = std::max(energyGain, Energy(*world, wall + 1) - start);
    }
    knocked = 0;
    for (int k = 0; k < wall; ++k) {
      const Vec p = world->Position(k);
      const Vec d = {p.x - starts[k].x, p.y - starts[k].y, p.z - starts[k].z};
      knocked += LengthOf(d) > 0.5f;
    }
  }
  state.counters["fastest_m_per_s"] = fastest;
  state.counters["energy_gain_J"] = energyGain;
  state.counters["boxes_knocked"] = knocked;
}

// A unit box dropped from 2.5 m lands at 10 m/s: the fastest it moves up afterwards.
void BM_DropRebound(benchmark::State& state, const Peer& peer) {
  float rebound = 0.0f;
  for (auto _ : state) {
    auto world = peer.make();
    world->AddStaticBox({0, -0.5f, 0}, {20, 1, 20});
    world->AddDynamicBox({0, 3.0f, 0}, {1, 1, 1});
    rebound = 0.0f;
    for (int step = 0; step < 200; ++step) {
      world->Step();
      rebound = std::max(rebound, world->Velocity(0).y);
    }
  }
  state.counters["rebound_m_per_s"] = rebound;
}

// 1,000 unit boxes in rows of brick pyramids: each row a base of 10 boxes along x with 9 set over
// its joints, then 8, ... up to 1 (55 boxes), rows 1.02 apart along z, the last row cut short.
int BrickPile(BenchWorld& world) {
  world.AddStaticBox({0, -5, 0}, {80, 10, 80});
  int count = 0;
  for (int row = 0; count < 1000; ++row) {
    for (int level = 0; level < 10 && count < 1000; ++level) {
      for (int k = 0; k < 10 - level && count < 1000; ++k, ++count) {
        world.AddDynamicBox({k - (9 - level) * 0.5f, 0.5f + level, (row - 9) * 1.02f}, {1, 1, 1});
      }
    }
  }
  return count;
}

double ThreadMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Median CPU milliseconds per step of the pile: in motion over its first 100 steps (set down, it
// settles), and at rest after 4 s, with sleeping on or off. At rest, the boxes that moved more than
// 1 cm in the last second are counted, to show the pile really rests.
void BM_Pile(benchmark::State& state, const Peer& peer, bool sleeping, bool atRest) {
  std::vector<double> stepMs;
  int moving = 0;
  for (auto _ : state) {
    auto world = peer.make();
    world->SetSleeping(sleeping);
    const int boxes = BrickPile(*world);
    if (atRest) {
      for (int step = 0; step < 300; ++step) world->Step();
    }
    std::vector<Vec> before;
    for (int k = 0; k < boxes; ++k) before.push_back(world->Position(k));
    for (int step = 0; step < 100; ++step) {
      const double start = ThreadMilliseconds();
      world->Step();
      stepMs.push_back(ThreadMilliseconds() - start);
    }
    moving = 0;
    for (int k = 0; k < boxes; ++k) {
      const Vec p = world->Position(k);
      moving += LengthOf({p.x - before[k].x, p.y - before[k].y, p.z - before[k].z}) > 0.01f;
    }
  }
  std::sort(stepMs.begin(), stepMs.end());
  state.counters["median_ms"] = stepMs.empty() ? 0.0 : stepMs[stepMs.size() / 2];
  state.counters["boxes_moved_1cm"] = moving;
}

void RegisterAll() {
  for (const Peer& peer : Peers()) {
    const std::string name = peer.name;
    benchmark::RegisterBenchmark(("WallHitByAFastBox/" + name).c_str(),
                                 [&peer](benchmark::State& s) { BM_WallHitByAFastBox(s, peer); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(("DropRebound/" + name).c_str(),
                                 [&peer](benchmark::State& s) { BM_DropRebound(s, peer); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    for (bool sleeping : {false, true}) {
      for (bool atRest : {false, true}) {
        const std::string scene = std::string(atRest ? "PileAtRest/" : "PileInMotion/") + name +
                                  (sleeping ? "/sleeping" : "/awake");
        benchmark::RegisterBenchmark(scene.c_str(), [&peer, sleeping, atRest](benchmark::State& s) {
          BM_Pile(s, peer, sleeping, atRest);
        })->Unit(benchmark::kMillisecond)->Iterations(1);
      }
    }
  }
}

}  // namespace
}  // namespace Nimbic::Bench

double Nimbic::Bench::ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Nimbic::Bench::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
