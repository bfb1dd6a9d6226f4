#pragma once
// The bones of a skinned model in file order, parents before their children, with their bind
// pose in model space and the inverse-bind transform that takes a model-space vertex into the
// bone's space.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "math/MathTypes.h"

namespace Nimbic {

struct Bone {
  std::string name;
  uint32_t index = 0;
  uint32_t parent = 0xFFFFFFFFu;
  Vector3 bindTranslation;
  Quaternion bindRotation;
  Vector3 inverseBindTranslation;
  Quaternion inverseBindRotation;
  // Rotation of inverseBindRotation with inverseBindTranslation as the translation row.
  Matrix inverseBindMatrix;
  std::vector<uint32_t> children;
};

class Skeleton {
 public:
  static constexpr uint32_t kNoParent = 0xFFFFFFFFu;

  // Appends a bone as the next index; its parent (if any) must already be present. False, and
  // nothing added, for a parent at or after the bone's own index.
  bool AddBone(Bone bone);

  std::size_t GetBoneCount() const { return mBones.size(); }
  const Bone& GetBone(std::size_t index) const { return mBones[index]; }
  const std::vector<Bone>& GetBones() const { return mBones; }
  const std::vector<uint32_t>& GetRootBones() const { return mRootBones; }
  // The index of the last bone of that name, or -1.
  int FindBone(const std::string& name) const;

 private:
  std::vector<Bone> mBones;
  std::map<std::string, uint32_t> mNameMap;
  std::vector<uint32_t> mRootBones;
};

}  // namespace Nimbic
