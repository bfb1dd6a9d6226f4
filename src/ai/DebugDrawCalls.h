#pragma once
// The signatures of the "Graphics" debug-drawing named functions the AI calls: lifetime code,
// packed ARGB colour, then the shape's arguments. Until graphics registers them the calls do
// nothing.
#include "math/MathTypes.h"

namespace Nimbic {

using DebugDrawSphereCall = void(int lifetime, unsigned colour, float x, float y, float z, float radius);
using DebugDrawLineCall = void(int lifetime, unsigned colour, const Vector3& start, const Vector3& end);
using DebugDrawWorldTextCall = void(int lifetime, unsigned colour, const Vector3& position, const char* text);

}  // namespace Nimbic
