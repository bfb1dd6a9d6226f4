/*
 * Builds a skeleton one bone at a time, giving indices in order and linking each bone into its
 * parent's child list or the root list.
 */
#include "graphics/animation/Skeleton.h"

namespace Nimbic {

bool Skeleton::AddBone(Bone bone) {
  const auto index = static_cast<uint32_t>(mBones.size());
  // A parent must already be present, so bone 0 can only be a root.
  if (bone.parent != kNoParent && bone.parent >= index) return false;
  bone.index = index;
  // Children are cleared because later bones append themselves here.
  bone.children.clear();
  bone.inverseBindMatrix = MatrixRotationQuaternion(bone.inverseBindRotation);
  bone.inverseBindMatrix.m[3][0] = bone.inverseBindTranslation.x;
  bone.inverseBindMatrix.m[3][1] = bone.inverseBindTranslation.y;
  bone.inverseBindMatrix.m[3][2] = bone.inverseBindTranslation.z;
  if (bone.parent == kNoParent) {
    mRootBones.push_back(index);
  } else {
    mBones[bone.parent].children.push_back(index);
  }
  mNameMap[bone.name] = index;
  mBones.push_back(std::move(bone));
  return true;
}

int Skeleton::FindBone(const std::string& name) const {
  const auto found = mNameMap.find(name);
  return found == mNameMap.end() ? -1 : static_cast<int>(found->second);
}

}  // namespace Nimbic
