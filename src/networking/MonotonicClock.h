#pragma once
// Seconds since the first use in this process, from CLOCK_MONOTONIC: it keeps running while the
// process sleeps, so an idle node still times out, and starting near zero keeps float precision.
#include "networking/Clock.h"

namespace Nimbic {

class MonotonicClock final : public Clock {
 public:
  static const MonotonicClock& Instance();
  float Now() const override;

 private:
  MonotonicClock();
  double mStart;
};

}  // namespace Nimbic
