/*
 * Sleeps the main loop so frames start one fixed period apart.
 */
#include "engine/FramePacer.h"

#include <thread>

namespace Nimbic {

void FramePacer::SetRate(float framesPerSecond) {
  mRate = framesPerSecond > 0.0f ? framesPerSecond : 0.0f;
  mPeriod = mRate > 0.0f ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / mRate))
                         : Clock::duration{};
  mNextFrame = {};
}

void FramePacer::WaitForNextFrame() {
  if (mPeriod == Clock::duration{}) return;
  const Clock::time_point now = Clock::now();
  // At 50 fps the period is 20 ms: a frame due at 100 ms is followed by one due at 120 ms, even
  // when this call comes at 115 ms.
  mNextFrame = mNextFrame == Clock::time_point{} ? now + mPeriod : mNextFrame + mPeriod;
  // More than a frame behind: start counting again from now.
  if (mNextFrame + mPeriod < now) mNextFrame = now;
  std::this_thread::sleep_until(mNextFrame);
}

}  // namespace Nimbic
