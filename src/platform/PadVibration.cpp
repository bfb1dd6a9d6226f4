/*
 * Keeps a list of vibration effects and reduces them each frame to one pair of motor speeds: the
 * largest left speed and the largest right speed among the live effects.
 */
#include "platform/PadVibration.h"

#include <algorithm>
#include <cmath>

namespace Nimbic {

namespace {

constexpr float kFullSpeed = 65535.0f;

float ClampStrength(float strength) {
  if (!(strength > 0.0f)) return 0.0f;  // also NaN
  return std::min(strength, 1.0f);
}

// A fade step that overshoots ends at 0: in 16-bit arithmetic it would wrap to nearly full speed.
std::uint16_t FadeSpeed(std::uint16_t speed, float rate, float dt) {
  float next = static_cast<float>(speed) - std::trunc(rate * dt);
  if (!(next > 0.0f)) return 0;
  return static_cast<std::uint16_t>(std::min(next, kFullSpeed));
}

}  // namespace

void PadVibration::Add(float left, float right, float duration, float fade) {
  VibrationEffect effect;
  // A strength of 0.5 gives 32767 after truncation, and with a fade of 2 the rate is 16383.75 a
  // second. A fade of 0 or less leaves the rates at 0, and the effect ends after its hold.
  effect.leftSpeed = static_cast<std::uint16_t>(ClampStrength(left) * kFullSpeed);
  effect.rightSpeed = static_cast<std::uint16_t>(ClampStrength(right) * kFullSpeed);
  if (fade > 0.0f) {
    effect.leftFadeRate = effect.leftSpeed / fade;
    effect.rightFadeRate = effect.rightSpeed / fade;
  }
  effect.holdTime = duration;
  effect.fadeTime = fade;
  mEffects.push_back(effect);
}

MotorSpeeds PadVibration::Advance(float dt) {
  MotorSpeeds speeds;
  for (auto effect = mEffects.begin(); effect != mEffects.end();) {
    // Speeds are taken before the effect steps, so an effect counts in the frame it expires, even
    // one added with no hold and no fade.
    speeds.left = std::max(speeds.left, effect->leftSpeed);
    speeds.right = std::max(speeds.right, effect->rightSpeed);
    if (effect->holdTime > 0.0f) {
      effect->holdTime -= dt;
    } else if (effect->fadeTime > 0.0f) {
      effect->fadeTime -= dt;
      effect->leftSpeed = FadeSpeed(effect->leftSpeed, effect->leftFadeRate, dt);
      effect->rightSpeed = FadeSpeed(effect->rightSpeed, effect->rightFadeRate, dt);
    } else {
      // erase returns the next effect, so the increment below is skipped.
      effect = mEffects.erase(effect);
      continue;
    }
    ++effect;
  }
  return speeds;
}

}  // namespace Nimbic
