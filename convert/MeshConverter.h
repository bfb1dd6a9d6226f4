#pragma once
// Turns a scene's meshes into declarations and subsets. Every vertex is placed in the model
// by the node that draws it and mirrored into the engine's handedness; triangles are turned
// to face the viewer again. Static meshes keep one subset each; each skinned mesh becomes one
// or more skinned subsets, with four bone indices (UBYTE4) and four weights (FLOAT4) a vertex,
// the largest influences renormalised. A skeleton of more bones than one draw holds gives each
// skinned subset a bone palette of at most that many. Vertex colours become a COLOR element.
#include <assimp/scene.h>

#include <string>

#include "ModelFile.h"
#include "SkeletonBuilder.h"

namespace Nimbic::Convert {

// False with error set when the meshes cannot be stored (no triangles at all, or a static mesh
// too large for one 16-bit subset).
bool ConvertMeshes(const aiScene& scene, const SceneSkeleton& skeleton, ModelFile& model, std::string& error);

}  // namespace Nimbic::Convert
