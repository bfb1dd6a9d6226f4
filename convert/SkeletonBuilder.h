#pragma once
// The skeleton of a skinned scene: the nodes its meshes' bones name, ordered parents first,
// each with its parent the nearest bone above it, and its inverse-bind transform and the bind
// pose it undoes, each split into a rotation and a translation.
#include <assimp/scene.h>

#include <map>
#include <string>
#include <vector>

#include "ModelFile.h"

namespace Nimbic::Convert {

struct SceneSkeleton {
  std::vector<ModelBone> bones;  // already in the engine's handedness
  std::vector<const aiNode*> nodes;  // the node of each bone
  std::map<std::string, unsigned> indexOf;  // bone name to its (remapped) index
  // The uniform scale every bone's model-space transform carries from a node above the
  // skeleton (an exporter's 0.01 root, or -1 for a mirror), negative when it mirrors. Bones are
  // stored with it taken out, so the skeleton is rigid while meshes keep their size.
  float scale = 1;

  // A bone's model-space transform with the skeleton's scale taken out.
  aiMatrix4x4 Rigid(const aiMatrix4x4& global) const;
};

// Meshes are baked into model space by the global transform of the node that draws them;
// inverse-bind transforms are taken to model space the same way. A uniform scale (or mirror)
// shared by the whole skeleton is taken out of the bones: skinning multiplies a bone's pose by
// its inverse bind, so a scale both carry cancels, and the translations between bones grow by
// it. False with error set when the skeleton cannot be stored: more bones than maxBones, a bone
// without a node, or a bind pose scaled unevenly or differently from the rest of the skeleton.
bool BuildSkeleton(const aiScene& scene, unsigned maxBones, SceneSkeleton& skeleton, std::string& error);

// The global transform of the first node that draws each mesh (identity for a mesh no node draws).
std::vector<aiMatrix4x4> MeshPlacements(const aiScene& scene);

}  // namespace Nimbic::Convert
