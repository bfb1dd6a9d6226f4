#pragma once
// Reads a model file of any format Assimp knows into a scene of triangles, with subsets no
// larger than a 16-bit index can address, points and lines dropped, and texture coordinates
// turned to a top-left origin.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <string>

#include "ConvertOptions.h"

namespace Nimbic::Convert {

// The post-processing every conversion runs; tests read sources the same way to compare.
unsigned ImportFlags();
// Configures an importer as the converter does.
void ConfigureImporter(Assimp::Importer& importer);

// Null with error set when Assimp cannot read the file.
const aiScene* ImportScene(Assimp::Importer& importer, const std::string& path, const ConvertOptions& options,
                           std::string& error);

}  // namespace Nimbic::Convert
