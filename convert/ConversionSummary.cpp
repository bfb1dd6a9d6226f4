/*
 * Counts what a converted model holds and formats the counts as one line of text.
 */
#include "ConversionSummary.h"

#include <cstdio>

namespace Nimbic::Convert {
namespace {

// Picks the singular only for exactly 1, so that 0 gives "0 meshes" and 1 gives "1 mesh".
std::string Count(unsigned long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void ConversionSummary::CountModel(const ModelFile& model) {
  // Resetting first means that counting again replaces the figures instead of adding to them.
  vertices = triangles = 0;
  for (const ModelSubset& subset : model.subsets) {
    vertices += subset.vertexCount;
    // Three indices per triangle: 36 indices count as 12 triangles.
    triangles += subset.indices.size() / 3;
  }
  bones = static_cast<unsigned>(model.bones.size());
  clips.clear();
  for (const ModelAnimation& animation : model.animations) clips.emplace_back(animation.name, animation.duration);
}

std::string ConversionSummary::Describe() const {
  std::string text = Count(meshes, "mesh", "meshes") + ", " + Count(vertices, "vertex", "vertices") + ", " +
                     Count(triangles, "triangle", "triangles") + ", " + Count(bones, "bone", "bones") + ", " +
                     Count(clips.size(), "clip", "clips");
  for (std::size_t c = 0; c < clips.size(); ++c) {
    char length[32];
    // Three significant digits: 1.5 prints as "1.5 s" and 12.345 as "12.3 s".
    std::snprintf(length, sizeof length, " %.3g s", clips[c].second);
    text += (c == 0 ? " (" : ", ") + clips[c].first + length;
  }
  if (!clips.empty()) text += ")";
  return text + ", " + Count(texturesWritten, "texture", "textures") + " written";
}

}  // namespace Nimbic::Convert
