#pragma once
// The meshes both navigation libraries are measured on: a square grid of unit cells with random
// holes (some cells end up walled in), and random start and goal cells for path queries.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/NavQuad.h"

namespace Nimbic {

struct BenchGrid {
  int side = 0;
  std::vector<std::uint8_t> walkable;  // side x side, row z = index / side
  bool Walkable(int x, int z) const { return x >= 0 && z >= 0 && x < side && z < side && walkable[z * side + x]; }
  std::size_t QuadCount() const;
  // Cells in row order as quads in the mesh's winding, at the mesh's height.
  std::vector<NavQuad> Quads() const;
};

// About quadCount walkable cells, three in ten cells a hole.
BenchGrid MakeBenchGrid(std::size_t quadCount, std::uint32_t seed);

struct BenchQuery {
  float fromX, fromZ, toX, toZ;  // cell centres
};

// Random pairs of distinct walkable cells at most window cells apart along each axis.
std::vector<BenchQuery> MakeBenchQueries(const BenchGrid& grid, std::size_t count, int window, std::uint32_t seed);

}  // namespace Nimbic
