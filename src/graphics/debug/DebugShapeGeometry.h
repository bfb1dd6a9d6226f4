#pragma once
// The prebuilt debug shapes: a unit cube centred on the origin, a unit sphere and a cone of
// radius 1 standing on the origin with its tip at y = 1. Triangles run clockwise seen from
// outside (the front faces), and every vertex carries the 56-byte layout of the debug shape
// effect.
#include <cstdint>
#include <vector>

#include "math/MathTypes.h"

namespace Nimbic {

struct DebugShapeVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 texCoord;
  Vector3 tangent;
  Vector3 binormal;
};
static_assert(sizeof(DebugShapeVertex) == 56, "the vertex of the debug shape effect");

struct DebugShapeGeometry {
  std::vector<DebugShapeVertex> vertices;
  std::vector<uint16_t> indices;
};

DebugShapeGeometry BuildDebugBox();
DebugShapeGeometry BuildDebugSphere(int slices, int stacks);
DebugShapeGeometry BuildDebugCone(int segments);

}  // namespace Nimbic
