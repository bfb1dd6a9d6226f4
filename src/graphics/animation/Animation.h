#pragma once
// A named animation of a skinned model: one track of keys per bone, in bone index order,
// each track sorted by time. Keys hold the bone's pose relative to its parent.
#include <string>
#include <vector>

#include "math/MathTypes.h"

namespace Nimbic {

struct AnimationKey {
  float time = 0.0f;
  Vector3 translation;
  Quaternion rotation;
};

struct Animation {
  std::string name;
  // Seconds.
  float duration = 0.0f;
  std::vector<std::vector<AnimationKey>> tracks;
};

}  // namespace Nimbic
