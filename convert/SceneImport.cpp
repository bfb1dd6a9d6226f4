/*
 * Configures Assimp and reads one file with fixed post-processing: triangles only, meshes split to
 * a vertex limit, points and lines removed, and invalid data checked. When the options carry a
 * progress callback, a handler is attached that reports loading progress in steps of ten percent.
 * A read that fails, or a scene flagged incomplete, gives null with error set.
 */
#include "SceneImport.h"

#include <assimp/ProgressHandler.hpp>
#include <assimp/postprocess.h>

namespace Nimbic::Convert {
namespace {

// 65,535 is the largest count a 16-bit index can address, and it is given to the large-mesh split.
constexpr int kVertexLimit = 65535;

// Reports Assimp's progress in tenths, so a large file shows it is moving.
class StageProgress final : public Assimp::ProgressHandler {
 public:
  explicit StageProgress(std::function<void(const std::string&)> report) : mReport(std::move(report)) {}
  bool Update(float percentage) override {
    // The value is taken as a fraction: 0.37 gives tenth 3, reported as "reading 30%". A negative
    // value means no estimate and counts as 0.
    const int tenth = percentage < 0 ? 0 : static_cast<int>(percentage * 10.0f);
    // Reports only when a new tenth is reached, so repeated updates within one tenth print
    // nothing.
    if (tenth > mLastTenth && mReport) {
      mLastTenth = tenth;
      mReport("reading " + std::to_string(tenth * 10) + "%");
    }
    // Returning true lets the import go on.
    return true;
  }

 private:
  std::function<void(const std::string&)> mReport;
  int mLastTenth = -1;
};

}  // namespace

unsigned ImportFlags() {
  return aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals |
         aiProcess_SortByPType | aiProcess_SplitLargeMeshes | aiProcess_FlipUVs | aiProcess_ValidateDataStructure |
         aiProcess_FindInvalidData;
}

void ConfigureImporter(Assimp::Importer& importer) {
  importer.SetPropertyInteger(AI_CONFIG_PP_SLM_VERTEX_LIMIT, kVertexLimit);
  // SortByPType removes these primitive types.
  importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
}

const aiScene* ImportScene(Assimp::Importer& importer, const std::string& path, const ConvertOptions& options,
                           std::string& error) {
  ConfigureImporter(importer);
  if (options.progress) importer.SetProgressHandler(new StageProgress(options.progress));  // the importer owns it
  const aiScene* scene = importer.ReadFile(path, ImportFlags());
  if (!scene) {
    error = importer.GetErrorString();
    // A fallback for when Assimp fails without a message.
    if (error.empty()) error = "the file could not be read";
    return nullptr;
  }
  if (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) {
    error = "the file describes an incomplete scene";
    return nullptr;
  }
  return scene;
}

}  // namespace Nimbic::Convert
