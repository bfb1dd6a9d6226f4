#pragma once
// A drawable mesh: vertex declarations, subsets with their vertex and index data (kept on the
// CPU for physics and index counts) and their device buffers, materials naming the textures
// each subset binds, and for a skinned model its skeleton and named animations.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Resources.h"
#include "graphics/animation/Animation.h"
#include "graphics/animation/AnimationController.h"
#include "graphics/animation/Skeleton.h"

namespace Nimbic {

struct MaterialTexture {
  std::string constantName;
  std::string textureName;
};

struct Material {
  std::vector<MaterialTexture> textures;
  // Multiplies the diffuse texture (a white one when the material has none); RGBA.
  float diffuse[4] = {1, 1, 1, 1};
};

struct MeshSubset {
  uint16_t mSkinned = 0;
  uint16_t mVertexStride = 0;
  uint16_t mNumVertices = 0;
  uint16_t mVertexDecl = 0;
  uint16_t mMaterial = 0;
  std::vector<uint8_t> mVertexArray;
  std::vector<uint16_t> mIndexArray;
  // Skeleton bone of each blend index of a skinned subset; empty: blend indices are bones.
  std::vector<uint16_t> mBonePalette;
  std::unique_ptr<gfx::VertexBuffer> mVertexBuffer;
  std::unique_ptr<gfx::IndexBuffer> mIndexBuffer;
};

class Mesh {
 public:
  // The elements of each declaration as read, so vertices can be read without the device.
  std::vector<std::vector<gfx::VertexElement>> mDeclarationElements;
  std::vector<std::unique_ptr<gfx::VertexDeclaration>> mVertexDeclarations;
  // Byte offset of the POSITION element in each declaration's vertex (0 when it has none).
  std::vector<uint16_t> mPositionOffsets;
  std::vector<MeshSubset> mSubsets;
  std::vector<Material> mMaterials;
  // Null for a static model.
  std::unique_ptr<Skeleton> mSkeleton;
  // In file order; a name appears once.
  std::vector<Animation> mAnimations;
  // Poses the skeleton; made with the skeleton when the model is entered. Null for a static model.
  std::unique_ptr<AnimationController> mAnimationController;
  bool mDrawWithMaterials = false;

  bool IsSkinned() const;
  // Whether the subset's vertices carry a colour the display shader multiplies in.
  bool HasVertexColours(const MeshSubset& subset) const;
  // Null when the mesh has no animation of that name.
  const Animation* FindAnimation(const std::string& name) const;
  // Appends every subset's positions (3 floats a vertex) and its indices offset by the
  // positions before it, as physics wants a mesh's triangles.
  void AppendTriangles(std::vector<float>& positions, std::vector<uint32_t>& indices) const;
};

}  // namespace Nimbic
