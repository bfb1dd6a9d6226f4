#include "graphics/animation/AN_AnimateAuto.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/animation/AnimationController.h"

namespace Nimbic {

void SampleTrack(const std::vector<AnimationKey>& track, float t, PoseEntry& entry) {
  if (track.empty()) return;
  std::size_t k = 0;
  while (k + 1 < track.size() && t > track[k + 1].time) ++k;
  while (k > 0 && track[k].time > t) --k;
  if (k + 1 == track.size()) {
    entry = {track[k].translation, track[k].rotation};
    return;
  }
  const AnimationKey& a = track[k];
  const AnimationKey& b = track[k + 1];
  const float span = b.time - a.time;
  // Two keys at one time: the later one holds from that time on.
  const float s = span > 0.0f ? (t - a.time) / span : 1.0f;
  entry.rotation = QuaternionSlerp(a.rotation, b.rotation, s);
  entry.translation = a.translation * (1.0f - s) + b.translation * s;
}

AnimationNode* AN_AnimateAuto::Update(float timeStep, AnimationController& controller, Pose& pose) {
  const Animation* animation = controller.FindAnimation(mAnimationName);
  if (!animation) {
    UpdateChild(mNext, timeStep, controller, pose);
    return mLoopCount < 1 ? this : mNext.Get();
  }
  const std::size_t bones = std::min(pose.size(), animation->tracks.size());
  for (std::size_t i = 0; i < bones; ++i) SampleTrack(animation->tracks[i], mTime, pose[i]);

  const float t = mPlaySpeed * timeStep + mTime;
  int completed = 1;
  if (animation->duration < 0.0001f) {
    mTime = 0.0f;
  } else {
    mTime = std::fmod(t, animation->duration);
    // Truncated toward zero; a step spanning more loops than an int holds finishes any count.
    const float loops = std::trunc(t / animation->duration);
    completed = std::fabs(loops) < static_cast<float>(std::numeric_limits<int>::max()) ? static_cast<int>(loops)
                                                                                       : std::numeric_limits<int>::max();
  }
  if (mLoopCount < 1) return this;
  const long long left = static_cast<long long>(mLoopCount) - completed;
  if (left > 0) {
    mLoopCount = static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()));
    return this;
  }
  // Finished: this frame shows the last sample; the next node starts from its first update.
  Pose scratch(pose.size());
  UpdateChild(mNext, timeStep, controller, scratch);
  return mNext.Get();
}

}  // namespace Nimbic
