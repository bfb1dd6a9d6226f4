/*
 * Each Advance resizes the matrix arrays to the skeleton's bone count and lets the root node fill
 * a fresh local pose. It then swaps in any node the root returns and composes model-space
 * matrices, or the bind pose when there is no root. Finally it computes the skinning matrices.
 * SetAnimation is a root change followed by an Advance. Animations are stored by name in a map,
 * whose entries FindAnimation hands out by pointer.
 */
#include "graphics/animation/AnimationController.h"

namespace Nimbic {

void AnimationController::Advance(float timeStep) {
  const std::size_t boneCount = mSkeleton->GetBoneCount();
  mBoneMatrices.resize(boneCount);
  mSkinning.resize(boneCount);
  if (AnimationNode* root = mRoot.Get()) {
    // Reset to default entries each frame, so no node reads last frame's pose.
    mPose.assign(boneCount, PoseEntry{});
    AnimationNode* replacement = root->Update(timeStep, *this, mPose);
    // A root that returns another node has finished. It is killed, and the replacement becomes the
    // root from the next Advance on.
    if (replacement != root) {
      root->Kill();
      mRoot.Set(replacement);
    }
    ComposePose();
  } else {
    ComposeBindPose();
  }
  ComputeSkinning();
}

void AnimationController::SetAnimation(AnimationNode* root, float time) {
  mRoot.Set(root);
  // The time is used as a step, so the new root starts that far in.
  Advance(time);
}

void AnimationController::ComposeBindPose() {
  for (std::size_t i = 0; i < mBoneMatrices.size(); ++i) {
    const Bone& bone = mSkeleton->GetBone(i);
    mBoneMatrices[i] = PoseEntryMatrix({bone.bindTranslation, bone.bindRotation});
  }
}

void AnimationController::ComposePose() {
  // Parents precede their children, so a parent's entry is already in model space.
  for (std::size_t i = 0; i < mPose.size(); ++i) {
    const uint32_t parent = mSkeleton->GetBone(i).parent;
    if (parent != Skeleton::kNoParent) {
      const PoseEntry& p = mPose[parent];
      PoseEntry& entry = mPose[i];
      // A parent at (0, 1, 0) with no rotation and a child local offset of (0, 2, 0) put the child
      // at (0, 3, 0) in model space.
      entry.translation = p.translation + RotateVector(p.rotation, entry.translation);
      entry.rotation = QuaternionFollowedBy(entry.rotation, p.rotation);
    }
    mBoneMatrices[i] = PoseEntryMatrix(mPose[i]);
  }
}

void AnimationController::ComputeSkinning() {
  for (std::size_t i = 0; i < mBoneMatrices.size(); ++i) {
    // With row vectors, a vertex goes first into bone space by the inverse bind matrix, then out
    // by the posed matrix. Dropping column 4 loses nothing for affine matrices, whose last column
    // is 0, 0, 0, 1.
    const Matrix product = mSkeleton->GetBone(i).inverseBindMatrix * mBoneMatrices[i];
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 3; ++column) mSkinning[i].m[row][column] = product.m[row][column];
    }
  }
}

const Animation* AnimationController::FindAnimation(const std::string& name) const {
  const auto found = mAnimations.find(name);
  return found == mAnimations.end() ? nullptr : &found->second;
}

void AnimationController::AddAnimation(const std::string& name, const Animation& animation) {
  mAnimations.emplace(name, animation);
}

Matrix AnimationController::GetBoneMatrix(std::size_t index) const {
  return index < mBoneMatrices.size() ? mBoneMatrices[index] : Matrix();
}

}  // namespace Nimbic
