#pragma once
// The pad's buttons and triggers of one sample as bits: which are down, which went down and which
// went up, counting the presses and releases the pad's events reported between samples, so a
// tap shorter than a frame is seen. The bits are the pad's 16 button masks and one bit for each
// trigger beyond them.
#include <cstdint>

#include "platform/InputStates.h"

namespace Nimbic {

class PadButtons {
 public:
  // A trigger counts as down above this value (of 255).
  static constexpr std::uint8_t kTriggerThreshold = 30;
  static constexpr std::uint32_t kLeftTriggerBit = 1u << 16;
  static constexpr std::uint32_t kRightTriggerBit = 1u << 17;

  // The bits a script's button stands for: a trigger code or a mask of the button word.
  static std::uint32_t BitsOfButton(int button, int leftTriggerCode, int rightTriggerCode);
  static std::uint32_t BitsOfState(const PadState& state);

  // An event's report that bits are now down or up; only a change counts as a press or release.
  void Report(std::uint32_t bits, bool down);
  // The next sample from the pad's state; the reports since the previous sample are folded in.
  void Sample(const PadState& state);
  // No pad: nothing down, nothing changing.
  void Clear() { *this = PadButtons(); }
  // Drops the presses and releases reported since the last sample.
  void ForgetReports() {
    mPendingPressed = 0;
    mPendingReleased = 0;
  }

  // Any of bits down / down now and none in the previous sample / the reverse; a press or
  // release reported between the samples counts as well.
  bool IsPressed(std::uint32_t bits) const { return (mDown & bits) != 0; }
  bool IsTriggered(std::uint32_t bits) const;
  bool IsReleased(std::uint32_t bits) const;

 private:
  std::uint32_t mDown = 0;
  std::uint32_t mPreviousDown = 0;
  std::uint32_t mPressed = 0;   // reported presses folded into this sample
  std::uint32_t mReleased = 0;  // reported releases folded into this sample
  // What the reports since the last sample say, starting from that sample's state.
  std::uint32_t mReported = 0;
  std::uint32_t mPendingPressed = 0;
  std::uint32_t mPendingReleased = 0;
};

}  // namespace Nimbic
