#include "graphics/models/ModelValidation.h"

#include <algorithm>
#include <cstring>

#include "graphics/models/ModelFormat.h"

namespace Nimbic {
namespace {

using namespace ModelFormat;

bool Fail(std::string& problem, const char* text) {
  problem = text;
  return false;
}

uint32_t DeclarationSize(const std::vector<gfx::VertexElement>& elements) {
  uint32_t size = 0;
  for (const gfx::VertexElement& e : elements) size = std::max(size, e.offset + ElementSize(e.type));
  return size;
}

// The index one component of a BLENDINDICES element names, read as its type stores it. A
// negative or fractional index is as wrong as a large one.
uint32_t FloatIndex(const uint8_t* at) {
  float f;
  std::memcpy(&f, at, 4);
  return f >= 0.0f && f < 4294967296.0f && f == static_cast<float>(static_cast<uint32_t>(f))
             ? static_cast<uint32_t>(f)
             : 0xFFFFFFFFu;
}

uint32_t ShortIndex(const uint8_t* at) {
  int16_t s;
  std::memcpy(&s, at, 2);
  return s < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(s);
}

uint32_t ByteIndex(const uint8_t* at) { return *at; }

// The largest index over every vertex, components of componentSize bytes read by ReadIndex.
template <uint32_t (*ReadIndex)(const uint8_t*)>
uint32_t LargestIndex(const MeshSubset& subset, uint32_t offset, uint32_t components, uint32_t componentSize) {
  uint32_t largest = 0;
  const uint8_t* vertex = subset.mVertexArray.data() + offset;
  for (std::size_t v = 0; v < subset.mNumVertices; ++v, vertex += subset.mVertexStride) {
    for (uint32_t i = 0; i < components; ++i) largest = std::max(largest, ReadIndex(vertex + i * componentSize));
  }
  return largest;
}

// The largest bone index a vertex's BLENDINDICES element names; the element's type is looked at
// once, not per vertex.
uint32_t LargestBlendIndex(const MeshSubset& subset, const gfx::VertexElement& element) {
  const uint32_t size = ElementSize(element.type);
  switch (element.type) {
    case gfx::DeclFloat1: case gfx::DeclFloat2: case gfx::DeclFloat3: case gfx::DeclFloat4:
      return LargestIndex<FloatIndex>(subset, element.offset, size / 4, 4);
    case gfx::DeclShort2: case gfx::DeclShort4:
      return LargestIndex<ShortIndex>(subset, element.offset, size / 2, 2);
    default:  // UBYTE4, D3DCOLOR and the other byte-sized forms
      return LargestIndex<ByteIndex>(subset, element.offset, size, 1);
  }
}

// Texture names are asset file names inside the textures folder; none may lead out of it.
bool StaysInFolder(const std::string& name) {
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
  if (name.find(':') != std::string::npos) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of("/\\", start);
    if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// Blend indices name skeleton bones, or with a palette the palette's entries; either way no
// more than one draw's bone matrices.
bool ValidateBlendIndices(const Mesh& mesh, const MeshSubset& subset, const std::vector<gfx::VertexElement>& elements,
                          std::string& problem) {
  const std::size_t bones = mesh.mSkeleton ? mesh.mSkeleton->GetBoneCount() : 0;
  for (uint16_t bone : subset.mBonePalette) {
    if (bone >= bones) return Fail(problem, "a bone palette names a bone at or past the bone count");
  }
  const bool paletted = !subset.mBonePalette.empty();
  const std::size_t limit = paletted ? subset.mBonePalette.size() : std::min(bones, kMaxDrawBones);
  for (const gfx::VertexElement& element : elements) {
    if (element.usage != kUsageBlendIndices || subset.mNumVertices == 0) continue;
    const uint32_t largest = LargestBlendIndex(subset, element);
    if (largest < limit) continue;
    if (paletted) return Fail(problem, "a vertex's blend index is at or past its bone palette's size");
    if (largest < bones) {
      return Fail(problem, "a vertex's blend index is past the 50 bones one draw holds; a larger skeleton needs bone palettes");
    }
    return Fail(problem, "a vertex's blend index is at or past the bone count");
  }
  return true;
}

bool ValidateSubset(const Mesh& mesh, const MeshSubset& subset, std::string& problem) {
  if (subset.mVertexDecl >= mesh.mDeclarationElements.size()) {
    return Fail(problem, "a subset names a vertex declaration that is not there");
  }
  if (subset.mMaterial >= mesh.mMaterials.size()) return Fail(problem, "a subset names a material that is not there");
  const std::vector<gfx::VertexElement>& elements = mesh.mDeclarationElements[subset.mVertexDecl];
  if (subset.mVertexStride < DeclarationSize(elements)) {
    return Fail(problem, "a subset's vertex stride is smaller than its declaration");
  }
  if (subset.mVertexArray.size() != static_cast<std::size_t>(subset.mNumVertices) * subset.mVertexStride) {
    return Fail(problem, "the vertex data does not fit its vertex count and stride");
  }
  if (mesh.mPositionOffsets[subset.mVertexDecl] + 12u > subset.mVertexStride) {
    return Fail(problem, "a subset's position lies past the end of its vertex");
  }
  if (subset.mIndexArray.size() % 3 != 0) return Fail(problem, "a subset's index count is not a multiple of 3");
  // The largest index without an early exit, so the loop runs as wide vector maxima.
  uint16_t largestIndex = 0;
  for (uint16_t index : subset.mIndexArray) largestIndex = std::max(largestIndex, index);
  if (!subset.mIndexArray.empty() && largestIndex >= subset.mNumVertices) {
    return Fail(problem, "an index is at or past its subset's vertex count");
  }
  if (subset.mSkinned == 1) return ValidateBlendIndices(mesh, subset, elements, problem);
  return true;
}

}  // namespace

bool ValidateModel(const Mesh& mesh, std::string& problem) {
  for (const MeshSubset& subset : mesh.mSubsets) {
    if (!ValidateSubset(mesh, subset, problem)) return false;
  }
  for (const Material& material : mesh.mMaterials) {
    for (const MaterialTexture& entry : material.textures) {
      if (!StaysInFolder(entry.textureName)) return Fail(problem, "a material texture names a path outside the textures folder");
    }
  }
  const std::size_t bones = mesh.mSkeleton ? mesh.mSkeleton->GetBoneCount() : 0;
  for (const Animation& animation : mesh.mAnimations) {
    if (animation.tracks.size() != bones) return Fail(problem, "an animation's track count differs from the bone count");
  }
  return true;
}

}  // namespace Nimbic
