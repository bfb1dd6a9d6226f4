#include "MaterialConverter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Nimbic::Convert {
namespace {

namespace fs = std::filesystem;

struct TextureSlot {
  aiTextureType type;
  const char* constant;
};

constexpr TextureSlot kSlots[] = {
    {aiTextureType_DIFFUSE, "DIFFUSE_TEXTURE"},
    {aiTextureType_NORMALS, "NORMAL_TEXTURE"},
    {aiTextureType_SPECULAR, "SPECULAR_TEXTURE"},
};

// The last path component, whichever separator the exporting system used.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class TextureExporter {
 public:
  TextureExporter(const aiScene& scene, const std::string& inputPath, const std::string& modelName,
                  const ConvertOptions& options, std::vector<std::string>& warnings)
      : mScene(scene), mInputDir(fs::path(inputPath).parent_path()), mModelName(modelName),
        mOptions(options), mWarnings(warnings) {}

  // The file name the engine loads the texture by ("" when there is none).
  std::string Export(const std::string& reference) {
    if (reference.empty()) return "";
    if (const aiTexture* embedded = mScene.GetEmbeddedTexture(reference.c_str())) return Extract(*embedded, reference);
    const std::string name = FileNameOf(reference);
    if (!mOptions.texturesDir.empty()) Copy(reference, name);
    return name;
  }

 private:
  std::string Extract(const aiTexture& texture, const std::string& reference) {
    const std::string hint = texture.achFormatHint[0] ? texture.achFormatHint : "png";
    std::string name = texture.mFilename.length ? FileNameOf(texture.mFilename.C_Str()) : "";
    if (name.empty() || name.find('.') == std::string::npos) {
      std::string id = reference[0] == '*' ? reference.substr(1) : FileNameOf(reference);
      name = mModelName + "_" + id + "." + hint;
    }
    if (mOptions.texturesDir.empty()) return name;
    if (texture.mHeight != 0) {
      mWarnings.push_back("embedded texture '" + reference + "' is raw pixels; only compressed images are extracted");
      return name;
    }
    std::ofstream out(fs::path(mOptions.texturesDir) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(texture.pcData), texture.mWidth);
    if (!out) mWarnings.push_back("could not write the texture '" + name + "' to " + mOptions.texturesDir);
    return name;
  }

  void Copy(const std::string& reference, const std::string& name) {
    std::string relative = reference;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::error_code ignored;
    for (const fs::path& source : {mInputDir / relative, mInputDir / name}) {
      if (!fs::is_regular_file(source, ignored)) continue;
      fs::copy_file(source, fs::path(mOptions.texturesDir) / name, fs::copy_options::overwrite_existing, ignored);
      if (ignored) mWarnings.push_back("could not copy the texture '" + source.string() + "': " + ignored.message());
      return;
    }
    mWarnings.push_back("the texture '" + reference + "' was not found beside the model");
  }

  const aiScene& mScene;
  fs::path mInputDir;
  std::string mModelName;
  const ConvertOptions& mOptions;
  std::vector<std::string>& mWarnings;
};

}  // namespace

void ConvertMaterials(const aiScene& scene, const std::string& inputPath, const std::string& modelName,
                      const ConvertOptions& options, ModelFile& model, std::vector<std::string>& warnings) {
  TextureExporter exporter(scene, inputPath, modelName, options, warnings);
  for (unsigned m = 0; m < scene.mNumMaterials; ++m) {
    ModelMaterial material;
    for (const TextureSlot& slot : kSlots) {
      aiString path;
      if (scene.mMaterials[m]->GetTexture(slot.type, 0, &path) != AI_SUCCESS) continue;
      const std::string name = exporter.Export(path.C_Str());
      if (!name.empty()) material.textures.emplace_back(slot.constant, name);
    }
    model.materials.push_back(std::move(material));
  }
  // Subsets name a material even when the scene has none.
  if (model.materials.empty()) model.materials.emplace_back();
}

}  // namespace Nimbic::Convert
