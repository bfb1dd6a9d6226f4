/*
 * Folds pad state and event reports into per-sample bit masks: Report records changes as they
 * arrive, Sample merges them with the polled state, and the queries read the result.
 */
#include "platform/PadButtons.h"

namespace Nimbic {

std::uint32_t PadButtons::BitsOfButton(int button, int leftTriggerCode, int rightTriggerCode) {
  // Trigger codes are matched before masking, because masking one would leave an unrelated set of
  // button bits.
  if (button == leftTriggerCode) return kLeftTriggerBit;
  if (button == rightTriggerCode) return kRightTriggerBit;
  return static_cast<std::uint32_t>(button) & 0xFFFFu;
}

std::uint32_t PadButtons::BitsOfState(const PadState& state) {
  std::uint32_t bits = state.buttons;
  if (state.leftTrigger > kTriggerThreshold) bits |= kLeftTriggerBit;
  if (state.rightTrigger > kTriggerThreshold) bits |= kRightTriggerBit;
  return bits;
}

void PadButtons::Report(std::uint32_t bits, bool down) {
  if (down) {
    mPendingPressed |= bits & ~mReported;
    mReported |= bits;
  } else {
    mPendingReleased |= bits & mReported;
    mReported &= ~bits;
  }
}

void PadButtons::Sample(const PadState& state) {
  const std::uint32_t held = BitsOfState(state);
  mPreviousDown = mDown;
  // For a tap reported down and then up before a sample, this sample sees the button down and
  // pressed. mPendingReleased then carries the release, which counts in the next sample because
  // the button was down in this one.
  mDown = held | mPendingPressed;
  mPressed = mPendingPressed;
  mReleased = mPendingReleased & mPreviousDown;
  // Events reported after this point change the state this sample read; a tap already over
  // is released in the next sample.
  mReported = held;
  mPendingPressed = 0;
  mPendingReleased = mDown & ~held;
}

bool PadButtons::IsTriggered(std::uint32_t bits) const {
  return (IsPressed(bits) && !(mPreviousDown & bits)) || (mPressed & bits);
}

bool PadButtons::IsReleased(std::uint32_t bits) const {
  return (!IsPressed(bits) && (mPreviousDown & bits)) || (mReleased & bits);
}

}  // namespace Nimbic
