#pragma once
// What a conversion is asked to do, and where it reports how far it has got.
#include <functional>
#include <string>

namespace Nimbic::Convert {

struct ConvertOptions {
  // Where referenced textures are copied and embedded ones extracted; empty: nowhere.
  std::string texturesDir;
  // The display shader's bone matrix array holds 50 bones.
  unsigned maxBones = 50;
  // Stage messages ("reading", "meshes", ...); empty: silent.
  std::function<void(const std::string&)> progress;
};

}  // namespace Nimbic::Convert
