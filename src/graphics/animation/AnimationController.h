#pragma once
// Poses one skinned mesh: asks the root node for a local pose, composes it down the bone
// hierarchy into model-space bone matrices and multiplies each by the bone's inverse bind
// matrix into the 4x3 skinning matrices the shader reads as BONE_MATRIX_ARRAY.
#include <map>
#include <string>
#include <vector>

#include "graphics/animation/Animation.h"
#include "graphics/animation/AnimationNode.h"
#include "graphics/animation/AnimationPose.h"
#include "graphics/animation/Skeleton.h"

namespace Nimbic {

// Rows 0 to 3 of a 4x4 matrix, first three columns, row-major.
struct SkinningMatrix {
  float m[4][3];
};
static_assert(sizeof(SkinningMatrix) == 48);

class AnimationController {
 public:
  explicit AnimationController(const Skeleton& skeleton) : mSkeleton(&skeleton) {}

  const Skeleton& GetSkeleton() const { return *mSkeleton; }
  // The root is not owned; null means the bind pose.
  void SetRoot(AnimationNode* root) { mRoot.Set(root); }
  AnimationNode* GetRoot() const { return mRoot.Get(); }

  void Advance(float timeStep);
  // Sets the root (the previous one is not killed) and advances by time.
  void SetAnimation(AnimationNode* root, float time);

  const Animation* FindAnimation(const std::string& name) const;
  // An animation already entered under that name is kept.
  void AddAnimation(const std::string& name, const Animation& animation);

  // The model-space matrix of a bone; the identity for an index outside the skeleton.
  Matrix GetBoneMatrix(std::size_t index) const;
  const std::vector<SkinningMatrix>& GetSkinningMatrices() const { return mSkinning; }

 private:
  void ComposeBindPose();
  void ComposePose();
  void ComputeSkinning();

  const Skeleton* mSkeleton;
  AnimationNodeLink mRoot;
  Pose mPose;
  std::vector<Matrix> mBoneMatrices;
  std::vector<SkinningMatrix> mSkinning;
  std::map<std::string, Animation> mAnimations;
};

}  // namespace Nimbic
