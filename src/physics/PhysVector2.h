#pragma once
// The physics library's two-float vector, as scripts see it beside PhysVector3 and PhysVector4.

namespace Nimbic {

struct PhysVector2 {
  float x = 0.0f;
  float y = 0.0f;

  PhysVector2() = default;
  PhysVector2(float ax, float ay) : x(ax), y(ay) {}
  // From the script math vectors (the binding layer's conversions): their x and y.
  template <class V>
    requires requires(const V& v) { v.x + v.y; }
  explicit PhysVector2(const V& v) : x(v.x), y(v.y) {}
};

}  // namespace Nimbic
