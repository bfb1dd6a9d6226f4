#pragma once
// The timed vibration effects of one pad: each holds its strength, then fades to nothing; the
// motors run at the strongest effect of the moment.
#include <cstdint>
#include <vector>

namespace Nimbic {

struct VibrationEffect {
  std::uint16_t leftSpeed = 0;
  std::uint16_t rightSpeed = 0;
  float leftFadeRate = 0.0f;   // speed units per second
  float rightFadeRate = 0.0f;
  float holdTime = 0.0f;       // seconds
  float fadeTime = 0.0f;
};

struct MotorSpeeds {
  std::uint16_t left = 0;
  std::uint16_t right = 0;
  bool operator==(const MotorSpeeds&) const = default;
};

class PadVibration {
 public:
  // left and right are strengths in 0..1 (clamped); duration is the hold, fade the time to zero.
  void Add(float left, float right, float duration, float fade);
  // Motor speeds for this frame, then every effect advances by dt seconds.
  MotorSpeeds Advance(float dt);

 private:
  std::vector<VibrationEffect> mEffects;
};

}  // namespace Nimbic
