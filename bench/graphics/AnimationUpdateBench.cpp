// The cost of posing a skinned model: one controller advance (sampling every bone's track,
// composing down the hierarchy, skinning matrices) for skeletons of 16 to 256 bones, reported
// per bone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "graphics/animation/AN_AnimateAuto.h"
#include "graphics/animation/AnimationController.h"

namespace Nimbic {
namespace {

void AnimationAdvance(benchmark::State& state) {
  const auto bones = static_cast<uint32_t>(state.range(0));
  Skeleton skeleton;
  Animation walk;
  walk.duration = 1.0f;
  for (uint32_t i = 0; i < bones; ++i) {
    Bone bone;
    bone.name = "bone" + std::to_string(i);
    bone.parent = i == 0 ? Skeleton::kNoParent : (i - 1) / 2;
    bone.bindTranslation = {0, static_cast<float>(i), 0};
    bone.inverseBindTranslation = {0, -static_cast<float>(i), 0};
    skeleton.AddBone(bone);
    std::vector<AnimationKey> track;
    for (int k = 0; k < 8; ++k) {
      const float angle = 0.1f * static_cast<float>(k);
      track.push_back({k / 7.0f, {0, 1, 0}, {0, 0, std::sin(angle / 2), std::cos(angle / 2)}});
    }
    walk.tracks.push_back(track);
  }
  AnimationController controller(skeleton);
  controller.AddAnimation("walk", walk);
  AN_AnimateAuto node;
  node.SetAnimationName("walk");
  controller.SetRoot(&node);
  for (auto _ : state) {
    controller.Advance(1.0f / 60.0f);
    benchmark::DoNotOptimize(controller.GetSkinningMatrices().data());
  }
  state.counters["per_bone"] = benchmark::Counter(static_cast<double>(state.iterations()) * bones,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(AnimationAdvance)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
}  // namespace Nimbic
