#pragma once
// Turns a scene's animations into the engine's form: one track per bone, in bone order,
// sampled at a fixed rate over the whole animation, each key the bone's pose relative to its
// parent bone (to the model for a root), whatever nodes lie between them.
#include <assimp/scene.h>

#include <vector>

#include "ModelFile.h"
#include "SkeletonBuilder.h"

namespace Nimbic::Convert {

constexpr float kSamplesPerSecond = 30.0f;

std::vector<ModelAnimation> ResampleAnimations(const aiScene& scene, const SceneSkeleton& skeleton);

}  // namespace Nimbic::Convert
