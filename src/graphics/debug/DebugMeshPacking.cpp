/*
 * Turns debug triangle lists into a PackedDebugMesh of positions, 16-bit indices and parts for the
 * mesh queue. Unindexed input is copied as a single part without indices. Indexed input is checked
 * first. It is then copied with its indices narrowed, or, when it has more vertices than 16 bits
 * can address, split by SplitIntoParts into parts with renumbered local indices.
 */
#include "graphics/debug/DebugMeshPacking.h"

#include <unordered_map>

namespace Nimbic {
namespace {

// Splits the triangles into parts of at most kMostPartVertices distinct vertices, each with
// its own copy of the vertices it uses, in order of first use.
void SplitIntoParts(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices, std::size_t count,
                    PackedDebugMesh& packed) {
  // Maps a source index to its number within the current part; cleared at each new part.
  std::unordered_map<uint32_t, uint16_t> local;
  DebugMeshPart part;
  const auto closePart = [&] {
    if (part.indexCount > 0) packed.parts.push_back(part);
    // A new part starts where the packed vertices and indices currently end.
    part = {static_cast<uint32_t>(packed.vertices.size()), 0, static_cast<uint32_t>(packed.indices.size()), 0};
    local.clear();
  };
  closePart();
  for (std::size_t t = 0; t < count; t += 3) {
    uint32_t added = 0;
    for (std::size_t k = 0; k < 3; ++k) added += local.count(indices[t + k]) ? 0 : 1;
    // The triangle's new vertices are counted first so that a triangle is never split across
    // parts. With 65535 vertices in the part and two new ones, 65537 exceeds the limit, so the
    // part closes and the triangle starts the next one.
    if (part.vertexCount + added > kMostPartVertices) closePart();
    for (std::size_t k = 0; k < 3; ++k) {
      const uint32_t source = indices[t + k];
      auto [entry, inserted] = local.try_emplace(source, static_cast<uint16_t>(part.vertexCount));
      if (inserted) {
        packed.vertices.push_back(vertices[source]);
        ++part.vertexCount;
      }
      packed.indices.push_back(entry->second);
    }
    part.indexCount += 3;
  }
  closePart();
}

}  // namespace

PackedDebugMesh PackDebugMesh(const std::vector<Vector3>& vertices) {
  PackedDebugMesh packed;
  const std::size_t count = vertices.size() / 3 * 3;
  if (count == 0) return packed;
  packed.vertices.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count));
  packed.parts.push_back({0, static_cast<uint32_t>(count), 0, 0});
  return packed;
}

bool PackDebugMesh(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                   PackedDebugMesh& packed) {
  packed = {};
  const std::size_t count = indices.size() / 3 * 3;
  for (std::size_t i = 0; i < count; ++i) {
    // Checked before anything is copied, so a bad index leaves packed empty.
    if (indices[i] >= vertices.size()) return false;
  }
  if (count == 0) return true;
  // Above 65536 vertices, some indices may not fit 16 bits. At or below it, every valid index is
  // at most 65535 and converts as it stands.
  if (vertices.size() > kMostPartVertices) {
    SplitIntoParts(vertices, indices, count, packed);
    return true;
  }
  packed.vertices = vertices;
  packed.indices.reserve(count);
  for (std::size_t i = 0; i < count; ++i) packed.indices.push_back(static_cast<uint16_t>(indices[i]));
  packed.parts.push_back({0, static_cast<uint32_t>(vertices.size()), 0, static_cast<uint32_t>(count)});
  return true;
}

}  // namespace Nimbic
