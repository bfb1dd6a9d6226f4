/*
 * Builds the random walkable grid and the query list that the navigation benchmarks share.
 * MakeBenchGrid fills a square cell mask, Quads turns its walkable cells into mesh quads, and
 * MakeBenchQueries picks start and goal cells on that grid. Both generators are seeded, so equal
 * arguments always give equal grids and queries.
 */
#include "BenchGrid.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Nimbic {

std::size_t BenchGrid::QuadCount() const { return std::count(walkable.begin(), walkable.end(), 1); }

std::vector<NavQuad> BenchGrid::Quads() const {
  std::vector<NavQuad> quads;
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) {
      if (!Walkable(x, z)) continue;
      const float x0 = float(x), z0 = float(z), x1 = float(x + 1), z1 = float(z + 1);
      quads.push_back(NavQuad{{Vector3{x1, MeshHeight, z1}, Vector3{x1, MeshHeight, z0}, Vector3{x0, MeshHeight, z0},
                               Vector3{x0, MeshHeight, z1}}});
    }
  }
  return quads;
}

BenchGrid MakeBenchGrid(std::size_t quadCount, std::uint32_t seed) {
  constexpr double kHoleRate = 0.3;
  BenchGrid grid;
  // Enlarges the cell count so that about quadCount cells survive the holes. For 1000 quads,
  // sqrt(1000 / 0.7) ≈ 37.8, so side is 38, and its 1444 cells hold about 1011 walkable ones.
  grid.side = static_cast<int>(std::ceil(std::sqrt(double(quadCount) / (1.0 - kHoleRate))));
  std::mt19937 random(seed);
  std::bernoulli_distribution hole(kHoleRate);
  grid.walkable.resize(std::size_t(grid.side) * grid.side);
  for (auto& cell : grid.walkable) cell = hole(random) ? 0 : 1;
  return grid;
}

std::vector<BenchQuery> MakeBenchQueries(const BenchGrid& grid, std::size_t count, int window, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> cell(0, grid.side - 1);
  std::uniform_int_distribution<int> offset(-window, window);
  std::vector<BenchQuery> queries;
  while (queries.size() < count) {
    const int x = cell(random), z = cell(random);
    const int gx = x + offset(random), gz = z + offset(random);
    // Rejection sampling: Walkable bounds-checks the shifted goal, so a goal past the edge is
    // simply redrawn. If no walkable pair lies within window, the loop does not return.
    if (!grid.Walkable(x, z) || !grid.Walkable(gx, gz) || (gx == x && gz == z)) continue;
    queries.push_back({x + 0.5f, z + 0.5f, gx + 0.5f, gz + 0.5f});
  }
  return queries;
}

}  // namespace Nimbic
