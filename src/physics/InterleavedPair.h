#pragma once
// A linear and an angular vector kept component by component side by side (linear x, angular x,
// linear y, ...), the form the solver's rounds read and change for every row: a dot product of two
// pairs and a scaled add then take both vectors at once, four and two lanes at a time. Every lane
// does the sum the component-wise code does, in the same order, so the results are the same to
// the bit.
#include <cstring>

#include "physics/PhysVector3.h"

namespace Nimbic {

class InterleavedPair {
 public:
  InterleavedPair() = default;
  InterleavedPair(const PhysVector3& linear, const PhysVector3& angular)
      : mLanes{linear.x, angular.x, linear.y, angular.y, linear.z, angular.z} {}

  PhysVector3 Linear() const { return {mLanes[0], mLanes[2], mLanes[4]}; }
  PhysVector3 Angular() const { return {mLanes[1], mLanes[3], mLanes[5]}; }

  // Dot(linear, o.linear) + Dot(angular, o.angular).
  float Dot(const InterleavedPair& o) const {
    const Lanes4 head = Head() * o.Head();
    const Lanes2 tail = Tail() * o.Tail();
    const Lanes2 sums = (__builtin_shufflevector(head, head, 0, 1) + __builtin_shufflevector(head, head, 2, 3)) + tail;
    return sums[0] + sums[1];
  }

  // linear += o.linear × scale, angular += o.angular × scale.
  void AddScaled(const InterleavedPair& o, float scale) {
    const Lanes4 head = Head() + o.Head() * Lanes4{scale, scale, scale, scale};
    const Lanes2 tail = Tail() + o.Tail() * Lanes2{scale, scale};
    std::memcpy(mLanes, &head, sizeof(head));
    std::memcpy(mLanes + 4, &tail, sizeof(tail));
  }

 private:
  using Lanes4 = float __attribute__((vector_size(16)));
  using Lanes2 = float __attribute__((vector_size(8)));

  Lanes4 Head() const {
    Lanes4 head;
    std::memcpy(&head, mLanes, sizeof(head));
    return head;
  }
  Lanes2 Tail() const {
    Lanes2 tail;
    std::memcpy(&tail, mLanes + 4, sizeof(tail));
    return tail;
  }

  float mLanes[6] = {};
};

}  // namespace Nimbic
