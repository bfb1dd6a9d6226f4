#pragma once
// Turns a scene's animations into the engine's form: one track per bone, in bone order,
// sampled at a fixed rate over the whole animation, each key the bone's pose relative to its
// parent bone (to the model for a root), whatever nodes lie between them.
#include <assimp/scene.h>

#include <string>
#include <vector>

#include "ModelFile.h"
#include "SkeletonBuilder.h"

namespace Nimbic::Convert {

constexpr float kSamplesPerSecond = 30.0f;
// Every bone gets a key per sample, so length costs memory: ten minutes is 18,001 keys a bone
// (28 MB for 50 bones). A longer clip is a mistake in the file (a stray key at 1e5 s).
constexpr double kMaxAnimationSeconds = 600.0;

// The name each clip is stored under: its own, or "animationN" (N its index) appended when it
// has none or repeats an earlier one, since the engine keeps only the first clip of a name.
std::vector<std::string> ClipNames(const aiScene& scene);

// False with error set, and nothing resampled, when a clip is longer than kMaxAnimationSeconds
// or its length is not a number.
bool ResampleAnimations(const aiScene& scene, const SceneSkeleton& skeleton, std::vector<ModelAnimation>& animations,
                        std::string& error);

}  // namespace Nimbic::Convert
