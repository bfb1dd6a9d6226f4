/*
 * Builds the benchmark inputs shared by several programs: rays from a seeded generator, a grid of
 * dynamic boxes added through the BenchWorld interface, and a height-field mesh as flat position
 * and index arrays.
 */
#include "BenchScenes.h"

#include <cmath>
#include <random>

namespace Nimbic::Bench {

std::vector<std::pair<Vec, Vec>> RandomRays(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> across(-16.0f, 16.0f), tilt(-0.3f, 0.3f);
  std::vector<std::pair<Vec, Vec>> rays;
  for (int k = 0; k < 1000; ++k) rays.push_back({{across(random), 40.0f, across(random)}, {tilt(random), -1.0f, tilt(random)}});
  return rays;
}

void BoxBlock(BenchWorld& world) {
  for (int k = 0; k < 1000; ++k) {
    // k % 10 picks the x column, (k / 10) % 10 the z column and k / 100 the layer; e.g. k = 257
    // gives x = (7 - 4.5) × 3 = 7.5, y = 2 + 2 × 3 = 8 and z = (5 - 4.5) × 3 = 1.5.
    world.AddDynamicBox({(k % 10 - 4.5f) * 3.0f, 2.0f + (k / 100) * 3.0f, ((k / 10) % 10 - 4.5f) * 3.0f}, {1, 1, 1});
  }
}

void HeightField(std::vector<float>& positions, std::vector<std::uint32_t>& indices) {
  const int columns = 100, rows = 50;
  for (int z = 0; z <= rows; ++z) {
    for (int x = 0; x <= columns; ++x) {
      positions.insert(positions.end(), {(x - columns * 0.5f) * 0.4f, std::sin(x * 0.2f) * std::cos(z * 0.3f),
                                         (z - rows * 0.5f) * 0.8f});
    }
  }
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      // Vertices are laid out row by row, columns + 1 = 101 to a row, so a is a cell's corner and
      // c the vertex one row further in z. Each cell becomes the triangles (a, c, a+1) and (a+1,
      // c, c+1). Indices count from zero, so they match only if positions started empty.
      const auto a = static_cast<std::uint32_t>(z * (columns + 1) + x);
      const auto c = a + static_cast<std::uint32_t>(columns + 1);
      indices.insert(indices.end(), {a, c, a + 1, a + 1, c, c + 1});
    }
  }
}

}  // namespace Nimbic::Bench
