/*
 * Builds the vertex and 16-bit index lists of the three debug shapes, each vertex with position,
 * normal, texture coordinate, tangent and binormal. The box has four vertices per face so each
 * face keeps its own normal. The sphere is a latitude-longitude grid with a repeated seam column.
 * The cone has one tip vertex per segment and a separate base fan facing down.
 */
#include "graphics/debug/DebugShapeGeometry.h"

#include <cmath>
#include <numbers>

namespace Nimbic {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Truncates to 16 bits, so callers must keep each shape under 65536 vertices.
uint16_t Index(std::size_t i) { return static_cast<uint16_t>(i); }

DebugShapeVertex MakeVertex(const Vector3& position, const Vector3& normal, const Vector2& texCoord,
                            const Vector3& tangent) {
  // The binormal is normal x tangent, completing a frame at each vertex.
  return {position, normal, texCoord, tangent, Vec3Cross(normal, tangent)};
}

// The tangent of a surface of revolution about y, at angle around it.
Vector3 AroundY(float angle) { return {-std::sin(angle), 0.0f, std::cos(angle)}; }

}  // namespace

DebugShapeGeometry BuildDebugBox() {
  struct Face {
    Vector3 normal, u, v;  // u x v = normal, so corners taken u-then-v run clockwise from outside
  };
  const Face faces[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  DebugShapeGeometry box;
  for (const Face& face : faces) {
    const std::size_t first = box.vertices.size();
    for (const auto& [s, t] : corners) {
      // Each corner sits half a unit along the normal and plus or minus 0.5 along u and v. For the
      // +x face, corner (-1, -1) gives (0.5, -0.5, -0.5).
      const Vector3 position = face.normal * 0.5f + face.u * (0.5f * s) + face.v * (0.5f * t);
      // Texture v runs downward as t rises, so corner (-1, -1) maps to (0, 1); tangent and
      // binormal are the face's u and v.
      box.vertices.push_back({position, face.normal, {(s + 1) * 0.5f, (1 - t) * 0.5f}, face.u, face.v});
    }
    // Two triangles per face, corners 0-1-2 and 0-2-3 of the order above.
    for (std::size_t corner : {0, 1, 2, 0, 2, 3}) box.indices.push_back(Index(first + corner));
  }
  return box;
}

DebugShapeGeometry BuildDebugSphere(int slices, int stacks) {
  DebugShapeGeometry sphere;
  for (int i = 0; i <= stacks; ++i) {
    // Polar runs from 0 at the top pole (y = 1) to pi at the bottom; with 20 stacks each step is
    // pi/20.
    const float polar = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stacks);
    // There are slices + 1 columns, and the last repeats the first position, so texture u reaches
    // 1 without wrapping back.
    for (int j = 0; j <= slices; ++j) {
      const float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(slices);
      const Vector3 point(std::sin(polar) * std::cos(angle), std::cos(polar), std::sin(polar) * std::sin(angle));
      const Vector2 texCoord(static_cast<float>(j) / static_cast<float>(slices),
                             static_cast<float>(i) / static_cast<float>(stacks));
      // On a unit sphere the position is also the outward normal.
      sphere.vertices.push_back(MakeVertex(point, point, texCoord, AroundY(angle)));
    }
  }
  // Row-major grid index: with 20 slices, (1, 0) is vertex 21.
  const auto at = [slices](int i, int j) { return Index(static_cast<std::size_t>(i * (slices + 1) + j)); };
  for (int i = 0; i < stacks; ++i) {
    for (int j = 0; j < slices; ++j) {
      // The triangles that would shrink to a line at the poles are left out.
      if (i > 0) sphere.indices.insert(sphere.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      if (i < stacks - 1) sphere.indices.insert(sphere.indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  }
  return sphere;
}

DebugShapeGeometry BuildDebugCone(int segments) {
  DebugShapeGeometry cone;
  // The side slopes at 45 degrees, so (cos, 1, sin) scaled by sqrt(0.5) has length 1.
  const float slant = std::sqrt(0.5f);  // radius and height are both 1
  const auto sideNormal = [slant](float angle) {
    return Vector3(std::cos(angle) * slant, slant, std::sin(angle) * slant);
  };
  const auto angleOf = [segments](float j) { return kTwoPi * j / static_cast<float>(segments); };
  // The side: a ring of base vertices and one tip vertex per segment, so each keeps its normal.
  for (int j = 0; j <= segments; ++j) {
    const float angle = angleOf(static_cast<float>(j));
    cone.vertices.push_back(MakeVertex({std::cos(angle), 0.0f, std::sin(angle)}, sideNormal(angle),
                                       {static_cast<float>(j) / static_cast<float>(segments), 1.0f}, AroundY(angle)));
  }
  for (int j = 0; j < segments; ++j) {
    // Each tip vertex takes its segment's middle angle, so its normal lies halfway between the two
    // base normals. Segment 0 of 20 is at 9 degrees.
    const float angle = angleOf(static_cast<float>(j) + 0.5f);
    const std::size_t tip = cone.vertices.size();
    cone.vertices.push_back(MakeVertex({0.0f, 1.0f, 0.0f}, sideNormal(angle),
                                       {(static_cast<float>(j) + 0.5f) / static_cast<float>(segments), 0.0f},
                                       AroundY(angle)));
    cone.indices.insert(cone.indices.end(), {Index(j), Index(tip), Index(j + 1)});
  }
  // The base: a fan around its centre, facing down.
  const std::size_t centre = cone.vertices.size();
  const Vector3 down(0.0f, -1.0f, 0.0f);
  cone.vertices.push_back(MakeVertex({0.0f, 0.0f, 0.0f}, down, {0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}));
  for (int j = 0; j <= segments; ++j) {
    const float angle = angleOf(static_cast<float>(j));
    const Vector3 rim(std::cos(angle), 0.0f, std::sin(angle));
    // Rim texture coordinates map x and z into 0..1: the rim point (1, 0, 0) at angle 0 gets (1,
    // 0.5).
    cone.vertices.push_back(MakeVertex(rim, down, {0.5f + 0.5f * rim.x, 0.5f + 0.5f * rim.z}, {1.0f, 0.0f, 0.0f}));
  }
  for (int j = 0; j < segments; ++j) {
    // Fan triangles run centre, rim j, rim j + 1, and the rim vertices start right after the
    // centre.
    cone.indices.insert(cone.indices.end(), {Index(centre), Index(centre + 1 + j), Index(centre + 2 + j)});
  }
  return cone;
}

}  // namespace Nimbic
