#pragma once
// Frame timer on a monotonic counter. The counter is injectable so tests can drive time.
#include <cstdint>

#include "engine/FrameRateController.h"

namespace Nimbic {

class TimeBasedFRC final : public FrameRateController {
 public:
  using Counter = int64_t (*)();

  // Nanoseconds of CLOCK_MONOTONIC.
  static int64_t MonotonicCounter();

  explicit TimeBasedFRC(Counter counter = &MonotonicCounter, int64_t ticksPerSecond = 1000000000);

  float EndFrame() override;
  float GetFPS() override;
  void StartTimer() override;
  float GetElapsed() override;

 private:
  Counter mCounter;
  float mFrameTime = 1.0f;
  int64_t mLastCounter;
  float mSecondsPerTick;
  float mPreviousFps = 1.0f;
  int64_t mMarkCounter;
};

}  // namespace Nimbic
