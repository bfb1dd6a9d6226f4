#pragma once
// The presses and releases a device's events reported between two samples. Comparing one sample
// with the next misses a button that went down and up again in between; folding these edges into
// the sample makes such a tap count as down and triggered in that sample and released in the
// next, and a release followed by a new press in between count as both.
#include <bitset>
#include <cstdint>

#include "platform/InputStates.h"

namespace Nimbic {

template <int Count>
class ButtonTaps {
 public:
  void Press(int button) {
    if (button >= 0 && button < Count) mPressed.set(static_cast<std::size_t>(button));
  }
  void Release(int button) {
    if (button >= 0 && button < Count) mReleased.set(static_cast<std::size_t>(button));
  }
  void Forget() {
    mPressed.reset();
    mReleased.reset();
  }

  // Sets the triggered and released bytes of a sample from the previous and current states and
  // the edges since the previous sample. A button pressed since then is down in current; if it
  // is already up again, its release belongs to the next sample.
  void Sample(const std::uint8_t* previous, std::uint8_t* current, std::uint8_t* triggered, std::uint8_t* released) {
    std::bitset<Count> releasedLater;
    for (std::size_t i = 0; i < Count; ++i) {
      const bool was = previous[i] & kDownBit;
      if (mPressed[i] && !(current[i] & kDownBit)) {
        current[i] |= kDownBit;
        releasedLater.set(i);
      }
      const bool is = current[i] & kDownBit;
      triggered[i] = mPressed[i] || (!was && is) ? kDownBit : 0;
      released[i] = was && (mReleased[i] || !is) ? kDownBit : 0;
    }
    mPressed.reset();
    mReleased = releasedLater;
  }

 private:
  std::bitset<Count> mPressed;
  std::bitset<Count> mReleased;
};

}  // namespace Nimbic
