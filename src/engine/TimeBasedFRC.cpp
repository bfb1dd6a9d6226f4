/*
 * Measures frame times and timer spans from an injected tick counter. It turns tick differences
 * into seconds with a seconds-per-tick factor computed once. EndFrame advances the frame mark each
 * frame, and StartTimer sets the separate mark that GetElapsed measures from.
 */
#include "engine/TimeBasedFRC.h"

#include <ctime>

namespace Nimbic {

int64_t TimeBasedFRC::MonotonicCounter() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Seconds and nanoseconds are joined into one count, matching the default of 1000000000 ticks a
  // second.
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

TimeBasedFRC::TimeBasedFRC(Counter counter, int64_t ticksPerSecond)
    : mCounter(counter),
      mLastCounter(counter()),
      mSecondsPerTick(static_cast<float>(1.0L / static_cast<long double>(ticksPerSecond))),
      mMarkCounter(mLastCounter) {}

float TimeBasedFRC::EndFrame() {
  // The rate of the frame now ending is kept for GetFPS to use when the next frame time is zero.
  // With mFrameTime starting at 1, the first call stores 1.
  mPreviousFps = 1.0f / mFrameTime;
  const int64_t now = mCounter();
  mFrameTime = static_cast<float>(now - mLastCounter) * mSecondsPerTick;
  mLastCounter = now;
  return mFrameTime;
}

float TimeBasedFRC::GetFPS() { return mFrameTime != 0.0f ? 1.0f / mFrameTime : mPreviousFps; }

void TimeBasedFRC::StartTimer() { mMarkCounter = mCounter(); }

float TimeBasedFRC::GetElapsed() {
  return static_cast<float>(static_cast<uint64_t>(mCounter() - mMarkCounter)) * mSecondsPerTick;
}

}  // namespace Nimbic
