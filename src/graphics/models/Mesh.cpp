/*
 * Answers questions about a loaded mesh's CPU data: whether it is skinned, whether a subset has
 * vertex colours, and which animation has a given name. It also flattens all subsets into one
 * position and index list for physics.
 */
#include "graphics/models/Mesh.h"

#include <cstring>

namespace Nimbic {

bool Mesh::IsSkinned() const {
  for (const MeshSubset& subset : mSubsets) {
    // One skinned subset makes the whole mesh count as skinned.
    if (subset.mSkinned == 1) return true;
  }
  return false;
}

bool Mesh::HasVertexColours(const MeshSubset& subset) const {
  if (subset.mVertexDecl >= mDeclarationElements.size()) return false;
  for (const gfx::VertexElement& element : mDeclarationElements[subset.mVertexDecl]) {
    // Only the first colour set, usage index 0, counts.
    if (element.usage == gfx::UsageColor && element.usageIndex == 0) return true;
  }
  return false;
}

const Animation* Mesh::FindAnimation(const std::string& name) const {
  for (const Animation& animation : mAnimations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

void Mesh::AppendTriangles(std::vector<float>& positions, std::vector<uint32_t>& indices) const {
  for (const MeshSubset& subset : mSubsets) {
    // Loaded models are validated; a subset that could not be read safely is left out.
    if (subset.mVertexDecl >= mPositionOffsets.size()) continue;
    const std::size_t offset = mPositionOffsets[subset.mVertexDecl];
    // A subset is skipped when its position's three floats would run past the vertex stride, e.g.
    // offset 24 in a 32-byte vertex (24 + 12 > 32). It is also skipped when its vertex array is
    // shorter than the vertex count times the stride.
    if (subset.mNumVertices > 0 &&
        (offset + 12 > subset.mVertexStride ||
         subset.mVertexArray.size() < static_cast<std::size_t>(subset.mNumVertices) * subset.mVertexStride)) {
      continue;
    }
    // After a 100-vertex subset, the next subset's index 0 becomes 100.
    const auto base = static_cast<uint32_t>(positions.size() / 3);
    for (uint16_t index : subset.mIndexArray) indices.push_back(base + index);
    const std::size_t first = positions.size();
    positions.resize(first + 3 * static_cast<std::size_t>(subset.mNumVertices));
    for (std::size_t v = 0; v < subset.mNumVertices; ++v) {
      // Copied with memcpy because a position can sit at any byte offset inside an interleaved
      // vertex.
      std::memcpy(&positions[first + 3 * v], subset.mVertexArray.data() + subset.mVertexStride * v + offset,
                  3 * sizeof(float));
    }
  }
}

}  // namespace Nimbic
