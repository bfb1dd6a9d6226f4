#include "SkeletonBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Handedness.h"
#include "SceneNodes.h"

namespace Nimbic::Convert {
namespace {

constexpr float kScaleTolerance = 1e-3f;

bool Unscaled(const aiVector3D& scale) {
  return std::fabs(scale.x - 1) < kScaleTolerance && std::fabs(scale.y - 1) < kScaleTolerance &&
         std::fabs(scale.z - 1) < kScaleTolerance;
}

bool Near(float a, float b) { return std::fabs(a - b) <= kScaleTolerance * std::max(std::fabs(a), std::fabs(b)); }

std::string ScaleText(const aiVector3D& s) {
  char text[96];
  std::snprintf(text, sizeof text, "%g, %g, %g", s.x, s.y, s.z);
  return text;
}

// The scale of a bind pose, its sign negative when the pose mirrors (a mirror along any axes
// is a rotation times -1).
aiVector3D BindScale(const aiMatrix4x4& bind) {
  aiVector3D scale, position;
  aiQuaternion rotation;
  bind.Decompose(scale, rotation, position);
  return scale;
}

// Splits a rigid transform into the mirrored translation and rotation a bone stores.
bool Split(const aiMatrix4x4& m, float translation[3], float rotation[4]) {
  aiQuaternion q;
  aiVector3D t, scale;
  m.Decompose(scale, q, t);
  if (!Unscaled(scale)) return false;
  const aiVector3D mt = MirrorZ(t);
  const aiQuaternion mq = MirrorRotation(q.Normalize());
  translation[0] = mt.x, translation[1] = mt.y, translation[2] = mt.z;
  rotation[0] = mq.x, rotation[1] = mq.y, rotation[2] = mq.z, rotation[3] = mq.w;
  return true;
}

}  // namespace

aiMatrix4x4 SceneSkeleton::Rigid(const aiMatrix4x4& global) const {
  aiMatrix4x4 unscale;
  aiMatrix4x4::Scaling(aiVector3D(1 / scale), unscale);
  return global * unscale;
}

std::vector<aiMatrix4x4> MeshPlacements(const aiScene& scene) {
  std::vector<aiMatrix4x4> placements(scene.mNumMeshes);
  std::vector<bool> placed(scene.mNumMeshes, false);
  for (const aiNode* node : NodesParentFirst(scene.mRootNode)) {
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      const unsigned mesh = node->mMeshes[i];
      if (mesh < scene.mNumMeshes && !placed[mesh]) {
        placements[mesh] = GlobalTransform(node);
        placed[mesh] = true;
      }
    }
  }
  return placements;
}

bool BuildSkeleton(const aiScene& scene, unsigned maxBones, SceneSkeleton& skeleton, std::string& error) {
  // Each bone's inverse bind in model space, from the first mesh that names it.
  const std::vector<aiMatrix4x4> placements = MeshPlacements(scene);
  std::map<std::string, aiMatrix4x4> inverseBinds;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh& mesh = *scene.mMeshes[m];
    aiMatrix4x4 toMesh = placements[m];
    toMesh.Inverse();
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
      inverseBinds.emplace(mesh.mBones[b]->mName.C_Str(), mesh.mBones[b]->mOffsetMatrix * toMesh);
    }
  }
  if (inverseBinds.empty()) return true;
  if (inverseBinds.size() > maxBones) {
    error = "the model has " + std::to_string(inverseBinds.size()) + " bones; at most " + std::to_string(maxBones) +
            " are allowed";
    return false;
  }

  std::map<const aiNode*, unsigned> boneOfNode;
  for (const aiNode* node : NodesParentFirst(scene.mRootNode)) {
    const auto found = inverseBinds.find(node->mName.C_Str());
    if (found == inverseBinds.end() || skeleton.indexOf.count(found->first)) continue;
    ModelBone bone;
    bone.name = found->first;
    for (const aiNode* up = node->mParent; up; up = up->mParent) {
      const auto parent = boneOfNode.find(up);
      if (parent != boneOfNode.end()) {
        bone.parent = parent->second;
        break;
      }
    }
    // The bind pose is the one the inverse bind undoes, so the mesh drawn in it is the rest
    // mesh even where a file's nodes rest elsewhere.
    aiMatrix4x4 bind = found->second;
    bind.Inverse();
    const aiVector3D scale = BindScale(bind);
    // The first bone sets the skeleton's scale; every bone must carry the same, evenly.
    if (skeleton.bones.empty() && Near(scale.x, scale.y) && Near(scale.x, scale.z) && scale.x != 0) {
      skeleton.scale = scale.x;
    }
    aiMatrix4x4 rigid = skeleton.Rigid(bind);
    aiMatrix4x4 inverseRigid = rigid;
    inverseRigid.Inverse();
    if (!Near(scale.x, skeleton.scale) || !Near(scale.y, skeleton.scale) || !Near(scale.z, skeleton.scale) ||
        !Split(rigid, bone.bindTranslation, bone.bindRotation) ||
        !Split(inverseRigid, bone.inverseBindTranslation, bone.inverseBindRotation)) {
      const aiVector3D relative = scale / skeleton.scale;
      error = "bone '" + bone.name + "' has a scaled bind pose (scale " + ScaleText(relative) +
              "); the model format stores only translation and rotation, and only a scale the whole "
              "skeleton shares evenly can be taken out";
      return false;
    }
    const auto index = static_cast<unsigned>(skeleton.bones.size());
    boneOfNode[node] = index;
    skeleton.indexOf[bone.name] = index;
    skeleton.bones.push_back(bone);
    skeleton.nodes.push_back(node);
  }
  for (const auto& [name, matrix] : inverseBinds) {
    if (!skeleton.indexOf.count(name)) {
      error = "bone '" + name + "' has no node in the scene";
      return false;
    }
  }
  return true;
}

}  // namespace Nimbic::Convert
