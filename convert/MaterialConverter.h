#pragma once
// One material per scene material, naming its textures by file name under the constant a
// shader samples them with ("DIFFUSE_TEXTURE", "NORMAL_TEXTURE", "SPECULAR_TEXTURE"). With a
// textures folder, referenced files are copied there and embedded images extracted to it. A
// model may name any path: only files whose bytes are a picture the engine reads, lying inside
// the model's folder or a --textures-from folder (links resolved), are copied.
#include <assimp/scene.h>

#include <string>
#include <vector>

#include "ConvertOptions.h"
#include "ModelFile.h"

namespace Nimbic::Convert {

// inputPath locates referenced files; modelName names extracted embedded images. Problems
// with single textures, and files skipped, are warnings: the model converts without them.
// Returns how many texture files were written.
unsigned ConvertMaterials(const aiScene& scene, const std::string& inputPath, const std::string& modelName,
                      const ConvertOptions& options, ModelFile& model, std::vector<std::string>& warnings);

}  // namespace Nimbic::Convert
