#pragma once
// Hands bytes to the graphics manager as the asset manager does once a file of a graphics type
// has loaded, so tests feed shaders and textures without files on disk.
#include <cstdint>
#include <string>
#include <vector>

#include "assets/LoadedFile.h"
#include "graphics/GraphicsManager.h"

namespace Nimbic::testing {

inline void LoadGraphicsAsset(Graphics& graphics, const char* type, const std::string& name,
                              const std::vector<std::uint8_t>& bytes) {
  LoadedFile file;
  file.data.assign(bytes.begin(), bytes.end());
  Graphics::OnAssetLoaded(type, name.c_str(), &file, &graphics);
}

inline void LoadGraphicsShader(Graphics& graphics, const std::string& name, const std::string& text) {
  LoadGraphicsAsset(graphics, "Shader", name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace Nimbic::testing
