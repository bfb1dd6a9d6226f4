#include "graphics/models/ConvexHull.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Nimbic {
namespace {

struct Face {
  uint32_t a, b, c;
  Vector3 normal;  // outward, unit length
  float offset;    // normal . p for points p on the face
};

Face MakeFace(const std::vector<Vector3>& p, uint32_t a, uint32_t b, uint32_t c) {
  const Vector3 normal = Vec3Normalized(Vec3Cross(p[b] - p[a], p[c] - p[a]));
  return {a, b, c, normal, Vec3Dot(normal, p[a])};
}

float Distance(const Face& face, const Vector3& point) { return Vec3Dot(face.normal, point) - face.offset; }

// The index of the point farthest by measure, and that measure.
template <class Measure>
std::pair<uint32_t, float> Farthest(const std::vector<Vector3>& points, Measure measure) {
  std::pair<uint32_t, float> best{0, -1.0f};
  for (uint32_t i = 0; i < points.size(); ++i) {
    const float value = measure(points[i]);
    if (value > best.second) best = {i, value};
  }
  return best;
}

}  // namespace

std::vector<uint32_t> BuildConvexHull(const std::vector<Vector3>& points) {
  if (points.size() < 4) return {};
  for (const Vector3& point : points) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return {};
  }
  // A tolerance relative to the extent of the set.
  float extent = 0.0f;
  for (const Vector3& point : points) {
    extent = std::max({extent, std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
  }
  const float epsilon = std::max(extent, 1.0f) * 1e-5f;

  // The starting tetrahedron: the widest pair, the point farthest from their line, the point
  // farthest from their plane. Any of them too close means the set has no volume.
  const Vector3& first = points[0];
  const uint32_t i1 = Farthest(points, [&](const Vector3& p) { return Vec3Length(p - first); }).first;
  const auto widest = Farthest(points, [&](const Vector3& p) { return Vec3Length(p - points[i1]); });
  if (widest.second <= epsilon) return {};
  const uint32_t i0 = widest.first;
  const Vector3 axis = Vec3Normalized(points[i1] - points[i0]);
  const auto [i2, d2] =
      Farthest(points, [&](const Vector3& p) { return Vec3Length(Vec3Cross(p - points[i0], axis)); });
  if (d2 <= epsilon) return {};
  const Vector3 planeNormal = Vec3Normalized(Vec3Cross(points[i1] - points[i0], points[i2] - points[i0]));
  const auto [i3, d3] =
      Farthest(points, [&](const Vector3& p) { return std::fabs(Vec3Dot(p - points[i0], planeNormal)); });
  if (d3 <= epsilon) return {};

  std::vector<Face> faces;
  const bool above = Vec3Dot(points[i3] - points[i0], planeNormal) > 0.0f;
  // Each face's normal points away from the fourth corner.
  if (above) {
    faces = {MakeFace(points, i0, i2, i1), MakeFace(points, i0, i1, i3), MakeFace(points, i1, i2, i3),
             MakeFace(points, i2, i0, i3)};
  } else {
    faces = {MakeFace(points, i0, i1, i2), MakeFace(points, i0, i3, i1), MakeFace(points, i1, i3, i2),
             MakeFace(points, i2, i3, i0)};
  }

  for (uint32_t i = 0; i < points.size(); ++i) {
    if (i == i0 || i == i1 || i == i2 || i == i3) continue;
    // Edges of the faces that see the point; an edge seen only once lies on the horizon.
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    std::vector<Face> kept;
    for (const Face& face : faces) {
      if (Distance(face, points[i]) > epsilon) {
        for (auto edge : {std::pair{face.a, face.b}, std::pair{face.b, face.c}, std::pair{face.c, face.a}}) {
          edges[edge] += 1;
        }
      } else {
        kept.push_back(face);
      }
    }
    if (kept.size() == faces.size()) continue;  // inside or on the hull
    for (const auto& [edge, count] : edges) {
      if (edges.count({edge.second, edge.first}) == 0) kept.push_back(MakeFace(points, edge.first, edge.second, i));
    }
    faces = std::move(kept);
  }

  std::vector<uint32_t> indices;
  indices.reserve(faces.size() * 3);
  for (const Face& face : faces) {
    // With the outward normal (b - a) x (c - a), a, b, c run clockwise seen from outside.
    indices.insert(indices.end(), {face.a, face.b, face.c});
  }
  return indices;
}

}  // namespace Nimbic
