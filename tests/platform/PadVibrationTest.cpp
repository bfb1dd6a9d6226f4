/*
 * Steps a PadVibration through fixed frame times and compares the motor speeds each Advance
 * returns. As the expected values show, Add takes a left and a right strength, a hold time and a
 * fade time. Each Advance answers the speeds in effect before its own frame time is taken off.
 * Speeds run from 0 to 65535, strengths are clamped first, and with several effects each motor
 * follows the strongest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/PadVibration.h"

namespace Nimbic {
namespace {

std::vector<MotorSpeeds> Advance(PadVibration& vibration, const std::vector<float>& frameTimes) {
  std::vector<MotorSpeeds> speeds;
  for (float dt : frameTimes) speeds.push_back(vibration.Advance(dt));
  return speeds;
}

TEST(PadVibration, HoldsThenFadesThenEnds) {
  PadVibration vibration;
  vibration.Add(1.0f, 0.5f, 0.5f, 1.0f);
  // Each 0.25 s fade step takes off 16383 on the left (65535 times 0.25, truncated) and 8191 on
  // the right, so 65535 falls to 49152, 32769, 16386 and 3, and 32767 falls to 24576, 16385, 8194
  // and 3.
  std::vector<MotorSpeeds> expected = {
      {65535, 32767}, {65535, 32767}, {65535, 32767},  // held for 0.5 s
      {49152, 24576}, {32769, 16385}, {16386, 8194},   // fading by 65535 and 32767 per second
      {3, 3},                                          // truncation leaves a rest
      {0, 0},                                          // the effect is gone
  };
  EXPECT_EQ(Advance(vibration, std::vector<float>(8, 0.25f)), expected);
}

TEST(PadVibration, AFadeStepPastZeroStopsAtZeroInsteadOfWrapping) {
  PadVibration vibration;
  vibration.Add(1.0f, 1.0f, 0.0f, 1.0f);
  // A long second frame takes off more than is left.
  std::vector<MotorSpeeds> expected = {{65535, 65535}, {32768, 32768}, {0, 0}, {0, 0}};
  // The first 0.5 s of fade takes off 32767, which leaves 32768; the next 0.75 s would take 49151,
  // so the speed stops at 0.
  EXPECT_EQ(Advance(vibration, {0.5f, 0.75f, 0.25f, 0.25f}), expected);
}

TEST(PadVibration, StrengthsOutsideZeroToOneAreClamped) {
  struct Case {
    float left, right;
    MotorSpeeds speeds;
  };
  const Case cases[] = {
      {2.0f, -1.0f, {65535, 0}},
      {-0.5f, 1.5f, {0, 65535}},
      {NAN, INFINITY, {0, 65535}},
      {0.5f, 0.25f, {32767, 16383}},
  };
  // Strength 0.5 gives 32767 and 0.25 gives 16383 after truncation; NaN counts as 0 and infinity
  // as full strength.
  for (const Case& c : cases) {
    PadVibration vibration;
    vibration.Add(c.left, c.right, 1.0f, 0.0f);
    EXPECT_EQ(vibration.Advance(0.1f), c.speeds) << c.left << ", " << c.right;
  }
}

TEST(PadVibration, TheStrongestEffectOfTheMomentDrivesEachMotor) {
  PadVibration vibration;
  vibration.Add(1.0f, 0.0f, 0.25f, 0.0f);
  vibration.Add(0.0f, 0.5f, 1.0f, 0.0f);
  // The left effect lasts through the sample at 0.25 s and is gone by 0.5 s, while the right one
  // holds at half strength throughout.
  std::vector<MotorSpeeds> expected = {{65535, 32767}, {65535, 32767}, {0, 32767}, {0, 32767}};
  EXPECT_EQ(Advance(vibration, std::vector<float>(4, 0.25f)), expected);
}

}  // namespace
}  // namespace Nimbic
