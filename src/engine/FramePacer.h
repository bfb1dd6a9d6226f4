#pragma once
// An optional cap on the frame rate: after each frame the main loop waits until the next frame
// is due, so a game left running does not keep a core busy. Frames that run late are not made
// up for with a burst of short ones.
#include <chrono>

namespace Nimbic {

class FramePacer {
 public:
  // 0 (the default) lets frames run as fast as they can.
  void SetRate(float framesPerSecond);
  float GetRate() const { return mRate; }
  void WaitForNextFrame();

 private:
  using Clock = std::chrono::steady_clock;
  float mRate = 0.0f;
  Clock::duration mPeriod{};
  Clock::time_point mNextFrame{};
};

}  // namespace Nimbic
