#pragma once
// A drawable mesh: vertex declarations, subsets with their device buffers, and materials
// naming the textures each subset binds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Resources.h"

namespace Nimbic {

struct MaterialTexture {
  std::string constantName;
  std::string textureName;
};

struct Material {
  std::vector<MaterialTexture> textures;
};

struct MeshSubset {
  uint16_t mVertexDecl = 0;
  uint32_t mVertexStride = 0;
  uint32_t mNumVertices = 0;
  uint32_t mMaterial = 0;
  std::vector<uint8_t> mVertexData;
  std::vector<uint16_t> mIndexArray;
  std::unique_ptr<gfx::VertexBuffer> mVertexBuffer;
  std::unique_ptr<gfx::IndexBuffer> mIndexBuffer;
};

class Mesh {
 public:
  std::vector<std::unique_ptr<gfx::VertexDeclaration>> mVertexDeclarations;
  std::vector<MeshSubset> mSubsets;
  std::vector<Material> mMaterials;
  bool mDrawWithMaterials = false;

  // Skinned meshes carry a skeleton and an animation controller; none do yet.
  bool IsSkinned() const { return false; }
};

}  // namespace Nimbic
