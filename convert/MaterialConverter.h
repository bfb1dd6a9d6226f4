#pragma once
// One material per scene material, naming its textures by file name under the constant a
// shader samples them with ("DIFFUSE_TEXTURE", "NORMAL_TEXTURE", "SPECULAR_TEXTURE"). With a
// textures folder, referenced files are copied there and embedded images extracted to it.
#include <assimp/scene.h>

#include <string>
#include <vector>

#include "ConvertOptions.h"
#include "ModelFile.h"

namespace Nimbic::Convert {

// inputPath locates referenced files; modelName names extracted embedded images. Problems
// with single textures are warnings: the model converts without them.
void ConvertMaterials(const aiScene& scene, const std::string& inputPath, const std::string& modelName,
                      const ConvertOptions& options, ModelFile& model, std::vector<std::string>& warnings);

}  // namespace Nimbic::Convert
