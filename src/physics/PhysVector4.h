#pragma once
// The physics library's four-float vector, as scripts see it beside PhysVector2 and PhysVector3.

namespace Nimbic {

struct PhysVector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  PhysVector4() = default;
  PhysVector4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
  // From the script math vectors (the binding layer's conversions): the components they have,
  // the others zero.
  template <class V>
    requires requires(const V& v) { v.x + v.y; }
  explicit PhysVector4(const V& v) : x(v.x), y(v.y) {
    if constexpr (requires { v.z; }) z = v.z;
    if constexpr (requires { v.w; }) w = v.w;
  }
};

}  // namespace Nimbic
