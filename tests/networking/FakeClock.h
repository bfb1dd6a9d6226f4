#pragma once
// A clock that only moves when the test moves it.
#include "networking/Clock.h"

namespace Nimbic {

class FakeClock final : public Clock {
 public:
  float Now() const override { return mNow; }
  void Set(float seconds) { mNow = seconds; }
  void Advance(float seconds) { mNow += seconds; }

 private:
  float mNow = 0.0f;
};

}  // namespace Nimbic
