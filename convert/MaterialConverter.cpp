/*
 * Builds the model's materials from the scene's materials, resolving each texture slot to the file
 * name the engine loads. TextureExporter handles each texture reference. An embedded image is
 * extracted under a derived name. A referenced file is looked up across the model's folder and the
 * extra source folders and is copied only when its resolved path lies inside one of them and its
 * bytes parse as a picture. Failures add to the shared warnings list instead of stopping the
 * conversion, and the exporter counts every file it writes.
 */
#include "MaterialConverter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <assimp/material.h>

#include "gfx/DdsReader.h"
#include "gfx/ImageFileCheck.h"

namespace Nimbic::Convert {
namespace {

namespace fs = std::filesystem;

struct TextureSlot {
  aiTextureType type;
  const char* constant;
};

// Only texture index 0 of each of these three types is read; other types and further layers are
// ignored.
constexpr TextureSlot kSlots[] = {
    {aiTextureType_DIFFUSE, "DIFFUSE_TEXTURE"},
    {aiTextureType_NORMALS, "NORMAL_TEXTURE"},
    {aiTextureType_SPECULAR, "SPECULAR_TEXTURE"},
};

// The last path component, whichever separator the exporting system used.
std::string FileNameOf(const std::string& path) {
  // "C:\\art\\wood.png" and "art/wood.png" both give "wood.png".
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why bytes are no picture the engine reads ("" when they are one).
std::string NotAPicture(const std::vector<uint8_t>& bytes) {
  std::string error;
  // DDS data is fully parsed, while other formats are judged by the image file check, which
  // rejects only those it cannot identify.
  if (gfx::IsDdsFile(bytes.data(), bytes.size())) {
    gfx::TextureImage image;
    return gfx::ReadDds(bytes.data(), bytes.size(), image, error) ? "" : error;
  }
  return gfx::CheckImageFile(bytes.data(), bytes.size(), error).type == gfx::ImageFileType::Unknown ? error : "";
}

fs::path CanonicalFolder(const fs::path& folder) {
  std::error_code ignored;
  // An empty folder means the current directory; errors are ignored, so a folder that cannot be
  // resolved keeps the path built so far.
  fs::path path = fs::weakly_canonical(fs::absolute(folder.empty() ? fs::path(".") : folder, ignored), ignored);
  // A trailing separator leaves an empty file name, which is stripped so that comparisons by
  // component see the folder itself.
  return path.has_filename() ? path : path.parent_path();
}

bool Inside(const fs::path& path, const fs::path& folder) {
  // The comparison is by component: folder /a/b contains /a/b/c.png, but not /a/bc/x.png, because
  // "bc" differs from "b".
  const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

class TextureExporter {
 public:
  TextureExporter(const aiScene& scene, const std::string& inputPath, const std::string& modelName,
                  const ConvertOptions& options, std::vector<std::string>& warnings)
      : mScene(scene), mInputDir(fs::path(inputPath).parent_path()), mModelName(modelName),
        mOptions(options), mWarnings(warnings) {
    // The model's folder comes first, so it is searched before any --textures-from folder.
    mSourceFolders.push_back(CanonicalFolder(mInputDir));
    for (const std::string& folder : options.textureSources) mSourceFolders.push_back(CanonicalFolder(folder));
  }

  unsigned Written() const { return mWritten; }

  // The file name the engine loads the texture by ("" when there is none).
  std::string Export(const std::string& reference) {
    if (reference.empty()) return "";
    // References that name an embedded texture (such as "*0") are extracted and never looked up on
    // disk.
    if (const aiTexture* embedded = mScene.GetEmbeddedTexture(reference.c_str())) return Extract(*embedded, reference);
    const std::string name = FileNameOf(reference);
    // Without a textures folder, the name is still returned, so the material refers to the file
    // even though nothing is copied.
    if (!mOptions.texturesDir.empty()) Copy(reference, name);
    return name;
  }

 private:
  std::string Extract(const aiTexture& texture, const std::string& reference) {
    const std::string hint = texture.achFormatHint[0] ? texture.achFormatHint : "png";
    std::string name = texture.mFilename.length ? FileNameOf(texture.mFilename.C_Str()) : "";
    // A file name without an extension is replaced. For a model "robot" and reference "*0" with no
    // format hint, the name becomes "robot_0.png".
    if (name.empty() || name.find('.') == std::string::npos) {
      std::string id = reference[0] == '*' ? reference.substr(1) : FileNameOf(reference);
      name = mModelName + "_" + id + "." + hint;
    }
    if (mOptions.texturesDir.empty()) return name;
    // In Assimp, a nonzero height marks raw texels; with height 0, the width is the byte size of a
    // compressed image file, which is written out as it is.
    if (texture.mHeight != 0) {
      mWarnings.push_back("embedded texture '" + reference + "' is raw pixels; only compressed images are extracted");
      return name;
    }
    std::ofstream out(fs::path(mOptions.texturesDir) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(texture.pcData), texture.mWidth);
    if (!out) {
      mWarnings.push_back("could not write the texture '" + name + "' to " + mOptions.texturesDir);
    } else {
      ++mWritten;
    }
    return name;
  }

  // Looks for the file in the model's folder, then in each --textures-from folder: by the path
  // the model gives (when relative), then by its file name alone.
  void Copy(const std::string& reference, const std::string& name) {
    std::string relative = reference;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::vector<fs::path> candidates;
    // Candidates in order: the absolute path itself, then for each folder the relative path under
    // it and then the bare file name under it.
    if (fs::path(relative).is_absolute()) candidates.push_back(relative);
    for (const fs::path& folder : mSourceFolders) {
      if (fs::path(relative).is_relative()) candidates.push_back(folder / relative);
      candidates.push_back(folder / name);
    }
    std::error_code ignored;
    bool outside = false;
    for (const fs::path& candidate : candidates) {
      if (!fs::is_regular_file(candidate, ignored)) continue;
      // Canonicalising resolves links and ".." before the containment test, so a path that merely
      // passes through a source folder is not accepted.
      const fs::path source = fs::weakly_canonical(candidate, ignored);
      if (!IsInSourceFolder(source)) {
        outside = true;
        continue;
      }
      CopyPicture(reference, source, name);
      return;
    }
    // The outside warning is given only when some candidate existed but none lay inside a source
    // folder.
    if (outside) {
      mWarnings.push_back("skipped the texture '" + reference +
                          "': it lies outside the model's folder and the --textures-from folders");
    } else {
      mWarnings.push_back("the texture '" + reference + "' was not found beside the model");
    }
  }

  void CopyPicture(const std::string& reference, const fs::path& source, const std::string& name) {
    std::ifstream in(source, std::ios::binary);
    // The whole file is read into memory so its bytes can be checked before anything is copied.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string why = NotAPicture(bytes);
    if (!why.empty()) {
      mWarnings.push_back("skipped the texture '" + reference + "': " + source.string() + " is not a picture (" +
                          why + ")");
      return;
    }
    std::error_code failed;
    fs::copy_file(source, fs::path(mOptions.texturesDir) / name, fs::copy_options::overwrite_existing, failed);
    if (failed) {
      mWarnings.push_back("could not copy the texture '" + source.string() + "': " + failed.message());
    } else {
      // Only successful copies count toward the number reported as written.
      ++mWritten;
    }
  }

  bool IsInSourceFolder(const fs::path& path) const {
    for (const fs::path& folder : mSourceFolders) {
      if (Inside(path, folder)) return true;
    }
    return false;
  }

  const aiScene& mScene;
  fs::path mInputDir;
  std::string mModelName;
  const ConvertOptions& mOptions;
  std::vector<std::string>& mWarnings;
  // Canonical: the model's folder first, then the --textures-from folders.
  std::vector<fs::path> mSourceFolders;
  unsigned mWritten = 0;
};

// The colour a material multiplies its texture by: glTF's base colour factor, else the diffuse
// colour of the other formats with their opacity as alpha. None when the file gives neither.
std::optional<std::array<float, 4>> DiffuseColour(const aiMaterial& material) {
  aiColor4D colour;
  // A base colour factor takes precedence; only without one does the diffuse colour, scaled by
  // opacity, apply. An opacity of 0.5 halves the diffuse alpha.
  if (material.Get(AI_MATKEY_BASE_COLOR, colour) == AI_SUCCESS) return std::array<float, 4>{colour.r, colour.g, colour.b, colour.a};
  if (material.Get(AI_MATKEY_COLOR_DIFFUSE, colour) != AI_SUCCESS) return std::nullopt;
  float opacity = 1;
  if (material.Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS) colour.a *= opacity;
  return std::array<float, 4>{colour.r, colour.g, colour.b, colour.a};
}

}  // namespace

unsigned ConvertMaterials(const aiScene& scene, const std::string& inputPath, const std::string& modelName,
                      const ConvertOptions& options, ModelFile& model, std::vector<std::string>& warnings) {
  TextureExporter exporter(scene, inputPath, modelName, options, warnings);
  // One material per scene material in the same order, so a mesh's material index refers directly
  // to its converted material.
  for (unsigned m = 0; m < scene.mNumMaterials; ++m) {
    ModelMaterial material;
    for (const TextureSlot& slot : kSlots) {
      aiString path;
      if (scene.mMaterials[m]->GetTexture(slot.type, 0, &path) != AI_SUCCESS) continue;
      const std::string name = exporter.Export(path.C_Str());
      if (!name.empty()) material.textures.emplace_back(slot.constant, name);
    }
    material.diffuse = DiffuseColour(*scene.mMaterials[m]);
    model.materials.push_back(std::move(material));
  }
  // Subsets name a material even when the scene has none.
  if (model.materials.empty()) model.materials.emplace_back();
  // Counts both extracted and copied files.
  return exporter.Written();
}

}  // namespace Nimbic::Convert
