/*
 * Runs the whole conversion of one input file: import, skeleton, materials, meshes, animations,
 * then an all-or-nothing write. The skeleton is built first because the meshes and the animations
 * both take it. Its bones are copied into the model only after the meshes succeed. An optional
 * progress callback is told the name of each stage as it begins, and the first failing stage stops
 * the run with error set.
 */
#include "SceneConverter.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AnimationResampler.h"
#include "MaterialConverter.h"
#include "MeshConverter.h"
#include "SceneImport.h"
#include "SkeletonBuilder.h"

namespace Nimbic::Convert {
namespace {

namespace fs = std::filesystem;

void Report(const ConvertOptions& options, const std::string& stage) {
  if (options.progress) options.progress(stage);
}

// Writes to a temporary file beside the output and renames it into place, so a failure
// never leaves a partial model where the engine would load it.
bool WriteWhole(const std::string& outputPath, const std::vector<std::uint8_t>& bytes, std::string& error) {
  const fs::path target(outputPath);
  // The process id in the name keeps two processes writing the same output from sharing one
  // temporary file.
  const fs::path temporary = target.string() + ".partial-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, so a failure that appears only when the last bytes are flushed still
    // counts.
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      error = "cannot write " + outputPath;
      return false;
    }
  }
  std::error_code failed;
  // On POSIX the rename replaces an existing model in a single step, so readers see either the old
  // file or the new one.
  fs::rename(temporary, target, failed);
  if (failed) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    error = "cannot write " + outputPath + ": " + failed.message();
    return false;
  }
  return true;
}

}  // namespace

bool ConvertScene(const aiScene& scene, const std::string& inputPath, const ConvertOptions& options,
                  ModelFile& model, std::vector<std::string>& warnings, std::string& error,
                  ConversionSummary* summary) {
  Report(options, "skeleton");
  SceneSkeleton skeleton;
  if (!BuildSkeleton(scene, options.maxBones, skeleton, error)) return false;
  Report(options, "materials");
  // Problems with textures only add warnings; the count is kept for the summary.
  const unsigned textures =
      ConvertMaterials(scene, inputPath, fs::path(inputPath).stem().string(), options, model, warnings);
  Report(options, "meshes");
  if (!ConvertMeshes(scene, skeleton, model, error)) return false;
  model.bones = skeleton.bones;
  Report(options, "animations");
  if (!ResampleAnimations(scene, skeleton, model.animations, error)) return false;
  // The summary is filled only after every stage has succeeded.
  if (summary) {
    summary->CountModel(model);
    summary->meshes = scene.mNumMeshes;
    summary->texturesWritten = textures;
  }
  return true;
}

bool ConvertFile(const std::string& inputPath, const std::string& outputPath, const ConvertOptions& options,
                 std::vector<std::string>& warnings, std::string& error, ConversionSummary* summary) {
  // The textures folder is made before the import, so a bad folder fails before the slow read.
  if (!options.texturesDir.empty()) {
    std::error_code failed;
    fs::create_directories(options.texturesDir, failed);
    if (failed) {
      error = "cannot make the textures folder " + options.texturesDir + ": " + failed.message();
      return false;
    }
  }
  Report(options, "reading");
  // The importer owns the scene, so the scene is only valid inside this function, while the
  // importer lives.
  Assimp::Importer importer;
  const aiScene* scene = ImportScene(importer, inputPath, options, error);
  if (!scene) return false;
  ModelFile model;
  if (!ConvertScene(*scene, inputPath, options, model, warnings, error, summary)) return false;
  Report(options, "writing");
  return WriteWhole(outputPath, WriteModelFile(model), error);
}

}  // namespace Nimbic::Convert
