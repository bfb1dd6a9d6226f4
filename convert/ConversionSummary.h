#pragma once
// What one conversion made, told in one line so that a user sees at once whether the model
// came through whole (every mesh, the skeleton, each clip, its textures).
#include <string>
#include <utility>
#include <vector>

#include "ModelFile.h"

namespace Nimbic::Convert {

struct ConversionSummary {
  unsigned meshes = 0;
  unsigned long vertices = 0;
  unsigned long triangles = 0;
  unsigned bones = 0;
  // (name, seconds) of each clip, in file order.
  std::vector<std::pair<std::string, float>> clips;
  unsigned texturesWritten = 0;

  // The model's figures; meshes and texturesWritten are filled by the conversion itself.
  void CountModel(const ModelFile& model);
  // "2 meshes, 24 vertices, 12 triangles, 2 bones, 1 clip (Walk 1.5 s), 1 texture written"
  std::string Describe() const;
};

}  // namespace Nimbic::Convert
