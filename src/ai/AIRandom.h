#pragma once
// The AI's own random numbers, in the shape of C's rand() (0 to 32767), so that its choices
// (the test walker's start, the wander steps) follow one seed and no other user of rand()
// changes them.
#include <cstdint>

namespace Nimbic {

class AIRandom {
 public:
  explicit AIRandom(std::uint32_t seed = 1) : mState(seed) {}
  void Seed(std::uint32_t seed) { mState = seed; }
  // 0 to 32767.
  int Next() {
    mState = mState * 1103515245u + 12345u;
    return static_cast<int>((mState >> 16) & 0x7fff);
  }

 private:
  std::uint32_t mState;
};

}  // namespace Nimbic
