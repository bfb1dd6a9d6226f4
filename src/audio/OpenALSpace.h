#pragma once
// The engine's space is left-handed and OpenAL's right-handed: every position, velocity and
// direction crossing over has its z flipped.
#include <AL/al.h>

#include "math/MathTypes.h"

namespace Nimbic {

inline void ToOpenALSpace(const Vector3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace Nimbic
