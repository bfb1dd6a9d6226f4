#pragma once
// The whole conversion of one imported scene into the engine's model: materials, meshes,
// skeleton and animations, all in the engine's handedness.
#include <assimp/scene.h>

#include <string>
#include <vector>

#include "ConversionSummary.h"
#include "ConvertOptions.h"
#include "ModelFile.h"

namespace Nimbic::Convert {

// False with error set when the scene cannot be stored in the format. summary, when given,
// receives what was made.
bool ConvertScene(const aiScene& scene, const std::string& inputPath, const ConvertOptions& options,
                  ModelFile& model, std::vector<std::string>& warnings, std::string& error,
                  ConversionSummary* summary = nullptr);

// Reads inputPath and writes outputPath whole or not at all. False with error set (one line,
// without the file name) on failure.
bool ConvertFile(const std::string& inputPath, const std::string& outputPath, const ConvertOptions& options,
                 std::vector<std::string>& warnings, std::string& error, ConversionSummary* summary = nullptr);

}  // namespace Nimbic::Convert
