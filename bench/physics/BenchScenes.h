#pragma once
// The ray and mesh scenes, shared by the timed benchmarks and the fixed-work driver that callgrind
// counts, so both measure the same input.
#include <cstdint>
#include <utility>
#include <vector>

#include "BenchWorlds.h"

namespace Nimbic::Bench {

// 1000 rays from 40 above a 32 × 32 square, pointing down with up to 0.3 of tilt.
std::vector<std::pair<Vec, Vec>> RandomRays(unsigned seed);

// 1000 unit boxes in a 10 × 10 × 10 block, 3 apart.
void BoxBlock(BenchWorld& world);

// A 50 × 100 cell height field: 10,000 triangles.
void HeightField(std::vector<float>& positions, std::vector<std::uint32_t>& indices);

}  // namespace Nimbic::Bench
