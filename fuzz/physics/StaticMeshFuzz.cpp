// Mesh data comes from model files: any vertex list and index list must build a tree that answers
// box and segment queries without crashing, and every reported triangle must exist.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "physics/TriangleTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // First byte: how many of the following 4-byte words are vertex floats (times 3); the rest are
  // indices, then a query box and a segment taken from the vertex floats.
  const std::size_t vertexCount = data[0];
  const std::uint8_t* cursor = data + 1;
  const std::size_t words = (size - 1) / 4;
  const std::size_t floatCount = std::min(words, vertexCount * 3);
  std::vector<float> positions(floatCount);
  if (!positions.empty()) std::memcpy(positions.data(), cursor, floatCount * 4);
  std::vector<std::uint32_t> indices(words - floatCount);
  if (!indices.empty()) std::memcpy(indices.data(), cursor + floatCount * 4, indices.size() * 4);
  for (std::uint32_t& index : indices) index %= static_cast<std::uint32_t>(vertexCount + 2);  // mostly in range

  Nimbic::TriangleTree tree;
  tree.BuildFromMesh(positions, indices);
  Nimbic::TriangleTreeBox box;
  float from[3] = {0, 10, 0}, to[3] = {0, -10, 0};
  for (std::size_t k = 0; k < 3 && k + 3 < positions.size(); ++k) {
    box.min[k] = positions[k];
    box.max[k] = positions[k + 3];
    from[k] = positions[k];
    to[k] = positions[positions.size() - 1 - k];
  }
  std::vector<std::uint32_t> found;
  tree.QueryBox(box, found);
  for (std::uint32_t triangle : found) {
    if (triangle >= tree.GetTriangleCount()) __builtin_trap();
  }
  float hit[3];
  tree.IntersectSegment(from, to, hit);
  return 0;
}
