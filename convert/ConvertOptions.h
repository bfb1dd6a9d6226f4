#pragma once
// What a conversion is asked to do, and where it reports how far it has got.
#include <functional>
#include <string>
#include <vector>

namespace Nimbic::Convert {

struct ConvertOptions {
  // Where referenced textures are copied and embedded ones extracted; empty: nowhere.
  std::string texturesDir;
  // Folders besides the model's own that referenced textures may be copied from. A model names
  // whatever paths it likes; only pictures inside these folders are copied.
  std::vector<std::string> textureSources;
  // Bone palettes name skeleton bones by 16-bit index.
  unsigned maxBones = 65536;
  // Stage messages ("reading", "meshes", ...); empty: silent.
  std::function<void(const std::string&)> progress;
};

}  // namespace Nimbic::Convert
