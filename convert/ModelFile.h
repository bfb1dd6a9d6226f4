#pragma once
// A model as the engine's chunked file holds it, in plain fields, and its writer. The
// converter fills one from an imported scene; tests build small ones by hand (and can break
// any field on purpose, since nothing here is checked).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Nimbic::Convert {

struct DeclarationElement {
  std::uint32_t type = 0;
  std::uint32_t usage = 0;
};

struct ModelMaterial {
  // (constant name, texture file name) pairs.
  std::vector<std::pair<std::string, std::string>> textures;
  // RGBA; written as a material colour chunk when set (a file without one draws white).
  std::optional<std::array<float, 4>> diffuse;
};

struct ModelSubset {
  std::uint16_t skinned = 0;
  std::uint16_t declaration = 0;
  std::uint16_t stride = 0;
  std::uint16_t material = 0;
  std::vector<std::uint16_t> indices;
  std::uint16_t vertexCount = 0;
  // vertexCount × stride bytes when well formed.
  std::vector<std::uint8_t> vertices;
  // Skeleton bone of each blend index; written as a bone palette chunk when not empty.
  std::vector<std::uint16_t> bonePalette;
};

struct ModelBone {
  std::string name;
  std::uint32_t parent = 0xFFFFFFFFu;
  float bindTranslation[3] = {0, 0, 0};
  float bindRotation[4] = {0, 0, 0, 1};
  float inverseBindTranslation[3] = {0, 0, 0};
  float inverseBindRotation[4] = {0, 0, 0, 1};
};

struct ModelKey {
  float time = 0;
  float translation[3] = {0, 0, 0};
  float rotation[4] = {0, 0, 0, 1};
};

struct ModelAnimation {
  std::string name;
  float duration = 0;
  // One track per bone, in bone order.
  std::vector<std::vector<ModelKey>> tracks;
};

struct ModelFile {
  std::vector<ModelMaterial> materials;
  std::vector<std::vector<DeclarationElement>> declarations;
  std::vector<ModelSubset> subsets;
  // Written as a skeleton chunk when not empty, after the subsets.
  std::vector<ModelBone> bones;
  std::vector<ModelAnimation> animations;
};

// The file's bytes: header, then materials and their colours, declarations, subsets and their
// bone palettes, skeleton, animations.
std::vector<std::uint8_t> WriteModelFile(const ModelFile& model);

}  // namespace Nimbic::Convert
