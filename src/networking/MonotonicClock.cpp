/*
 * Reads CLOCK_MONOTONIC as double seconds and reports time since the one shared instance was
 * built. Subtracting in double before narrowing to float keeps small differences exact.
 */
#include "networking/MonotonicClock.h"

#include <time.h>

namespace Nimbic {
namespace {

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

MonotonicClock::MonotonicClock() : mStart(MonotonicSeconds()) {}

const MonotonicClock& MonotonicClock::Instance() {
  static const MonotonicClock clock;
  return clock;
}

float MonotonicClock::Now() const { return static_cast<float>(MonotonicSeconds() - mStart); }

}  // namespace Nimbic
