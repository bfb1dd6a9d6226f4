// Lifetimes and ageing of queued debug entries, the convex hull on solid and degenerate sets,
// the prebuilt shapes, the packing of meshes for 16-bit indices, and where debug text goes.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "graphics/debug/DebugLifetime.h"
#include "graphics/debug/DebugMeshPacking.h"
#include "graphics/debug/DebugShapeGeometry.h"
#include "graphics/debug/DebugTextQueue.h"
#include "graphics/models/ConvexHull.h"

namespace Nimbic {
namespace {

struct Entry {
  int id;
  DebugLifetime lifetime;
};

TEST(DebugLifetimeTest, CodesGiveDurationsAndFades) {
  struct Case {
    int code;
    float seconds;
    bool thisFrameOnly;
  };
  const Case cases[] = {{0, 0.0f, true}, {5, 5.0f, false}, {63, 63.0f, false}, {64, 6400000.0f, false},
                        {64 + 3, 6400003.0f, false}, {128 + 2, 2.0f, false}};
  for (const Case& c : cases) {
    const DebugLifetime lifetime = DebugLifetime::FromCode(c.code);
    EXPECT_EQ(lifetime.total, c.seconds) << c.code;
    EXPECT_EQ(lifetime.left, c.seconds) << c.code;
    EXPECT_EQ(lifetime.thisFrameOnly, c.thisFrameOnly) << c.code;
    EXPECT_EQ(lifetime.Fade(), 1.0f) << c.code;  // code 0 included: full strength, not 0 / 0
  }
}

TEST(DebugLifetimeTest, EntriesFadeOverTheirLifeAndLeaveInOrder) {
  std::vector<Entry> entries = {{1, DebugLifetime::FromCode(5)},
                                {2, DebugLifetime::FromCode(0)},
                                {3, DebugLifetime::FromCode(64)},
                                {4, DebugLifetime::FromCode(1)}};
  AgeEntries(entries, 0.5f);  // the this-frame-only entry goes after its one frame
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].id, 1);
  EXPECT_FLOAT_EQ(entries[0].lifetime.Fade(), 0.9f);
  EXPECT_EQ(entries[1].id, 3);
  EXPECT_EQ(entries[2].id, 4);
  EXPECT_FLOAT_EQ(entries[2].lifetime.Fade(), 0.5f);

  AgeEntries(entries, 0.5f);  // the one-second entry reaches zero and goes
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, 1);
  EXPECT_EQ(entries[1].id, 3);

  for (int frame = 0; frame < 39; ++frame) AgeEntries(entries, 0.1f);
  ASSERT_EQ(entries.size(), 2u);  // 4.9 s: still there, nearly faded
  EXPECT_NEAR(entries[0].lifetime.Fade(), 0.02f, 1e-4f);
  AgeEntries(entries, 0.2f);  // past 5 s
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].id, 3);
  EXPECT_GT(entries[0].lifetime.Fade(), 0.99f);
}

// Every point lies on or behind every face, and every face's normal from its winding points out.
void ExpectEnclosesAll(const std::vector<Vector3>& points, const std::vector<uint32_t>& hull) {
  ASSERT_EQ(hull.size() % 3, 0u);
  for (std::size_t f = 0; f < hull.size(); f += 3) {
    const Vector3& a = points[hull[f]];
    const Vector3 normal = Vec3Normalized(Vec3Cross(points[hull[f + 1]] - a, points[hull[f + 2]] - a));
    for (const Vector3& p : points) EXPECT_LE(Vec3Dot(p - a, normal), 1e-4f) << "face " << f / 3;
  }
}

TEST(ConvexHullTest, ACubeWithPointsInsideHasTwelveOutwardTriangles) {
  std::vector<Vector3> points;
  std::srand(5);
  for (int i = 0; i < 50; ++i) {
    points.emplace_back(std::rand() % 100 / 100.0f, std::rand() % 100 / 100.0f, std::rand() % 100 / 100.0f);
  }
  for (int corner = 0; corner < 8; ++corner) {
    points.emplace_back(corner & 1 ? 1.5f : -0.5f, corner & 2 ? 1.5f : -0.5f, corner & 4 ? 1.5f : -0.5f);
  }
  const std::vector<uint32_t> hull = BuildConvexHull(points);
  ASSERT_EQ(hull.size(), 36u);
  ExpectEnclosesAll(points, hull);
  const std::set<uint32_t> used(hull.begin(), hull.end());
  EXPECT_EQ(used, (std::set<uint32_t>{50, 51, 52, 53, 54, 55, 56, 57}));
}

TEST(ConvexHullTest, ASphereOfPointsIsEnclosed) {
  std::vector<Vector3> points;
  for (int i = 0; i < 200; ++i) {
    const float z = -1.0f + 2.0f * (i + 0.5f) / 200.0f;
    const float r = std::sqrt(1.0f - z * z), angle = 2.39996f * static_cast<float>(i);
    points.emplace_back(r * std::cos(angle), r * std::sin(angle), z);
  }
  const std::vector<uint32_t> hull = BuildConvexHull(points);
  // A closed triangulated surface of V vertices has 2V - 4 faces; nearly all points are corners.
  const std::set<uint32_t> used(hull.begin(), hull.end());
  EXPECT_GT(used.size(), 190u);
  EXPECT_EQ(hull.size(), 3u * (2 * used.size() - 4));
  ExpectEnclosesAll(points, hull);
}

TEST(ConvexHullTest, SetsWithoutVolumeHaveNoHull) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string what;
    std::vector<Vector3> points;
  };
  std::vector<Vector3> line, plane, same;
  for (int i = 0; i < 20; ++i) {
    line.emplace_back(i * 0.5f, i * 0.25f, 1.0f);
    plane.emplace_back(static_cast<float>(i % 5), 2.0f, static_cast<float>(i / 5));
    same.emplace_back(3.0f, 3.0f, 3.0f);
  }
  const Case cases[] = {
      {"none", {}},
      {"one", {Vector3(1, 2, 3)}},
      {"three", {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)}},
      {"four coplanar", {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)}},
      {"collinear", line},
      {"coplanar grid", plane},
      {"one point repeated", same},
      {"not a number", {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, nan)}},
  };
  for (const Case& c : cases) EXPECT_TRUE(BuildConvexHull(c.points).empty()) << c.what;
}

TEST(DebugShapeGeometryTest, ShapesAreClosedFacingOutAndOfTheirSize) {
  struct Case {
    const char* what;
    DebugShapeGeometry shape;
    std::size_t vertices, triangles;
    Vector3 inside;  // a point the surface goes round
    float lowestY, highestY, widest;
  };
  const Case cases[] = {
      {"box", BuildDebugBox(), 24, 12, Vector3(0, 0, 0), -0.5f, 0.5f, 0.5f},
      {"sphere", BuildDebugSphere(20, 20), 441, 760, Vector3(0, 0, 0), -1.0f, 1.0f, 1.0f},
      {"cone", BuildDebugCone(20), 63, 40, Vector3(0, 0.25f, 0), 0.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DebugShapeGeometry& shape = c.shape;
    EXPECT_EQ(shape.vertices.size(), c.vertices);
    ASSERT_EQ(shape.indices.size(), c.triangles * 3);
    float lowest = 10, highest = -10, widest = 0;
    for (const DebugShapeVertex& v : shape.vertices) {
      lowest = std::min(lowest, v.position.y);
      highest = std::max(highest, v.position.y);
      widest = std::max({widest, std::fabs(v.position.x), std::fabs(v.position.z)});
      EXPECT_NEAR(Vec3Length(v.normal), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(lowest, c.lowestY, 1e-6f);
    EXPECT_NEAR(highest, c.highestY, 1e-6f);
    EXPECT_NEAR(widest, c.widest, 1e-6f);
    // Each triangle, wound clockwise from outside as front faces are, faces away from the
    // inside point, and so do the normals of its corners.
    for (std::size_t t = 0; t < shape.indices.size(); t += 3) {
      const DebugShapeVertex& a = shape.vertices[shape.indices[t]];
      const DebugShapeVertex& b = shape.vertices[shape.indices[t + 1]];
      const DebugShapeVertex& d = shape.vertices[shape.indices[t + 2]];
      const Vector3 facing = Vec3Cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(Vec3Length(facing), 1e-6f) << "triangle " << t / 3 << " has no area";
      const Vector3 middle = (a.position + b.position + d.position) * (1.0f / 3.0f);
      EXPECT_GT(Vec3Dot(facing, middle - c.inside), 0.0f) << "triangle " << t / 3;
      for (const DebugShapeVertex* corner : {&a, &b, &d}) {
        EXPECT_GT(Vec3Dot(corner->normal, facing), 0.0f) << "triangle " << t / 3;
      }
    }
  }
}

// Every triangle of the packed mesh names, part by part, the same positions as the source.
void ExpectSameTriangles(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                         const PackedDebugMesh& packed) {
  std::size_t source = 0;
  for (const DebugMeshPart& part : packed.parts) {
    ASSERT_LE(part.vertexCount, kMostPartVertices);
    for (uint32_t i = 0; i < part.indexCount; ++i, ++source) {
      const uint16_t local = packed.indices[part.firstIndex + i];
      ASSERT_LT(local, part.vertexCount);
      ASSERT_EQ(packed.vertices[part.firstVertex + local], vertices[indices[source]]) << "index " << source;
    }
  }
  EXPECT_EQ(source, indices.size() / 3 * 3);
}

TEST(DebugMeshPackingTest, IndicesBeyondSixteenBitsAreSplitIntoPartsNeverCut) {
  std::vector<Vector3> many;
  for (int i = 0; i < 200000; ++i) many.emplace_back(static_cast<float>(i), static_cast<float>(i % 7), 1.0f);
  std::vector<uint32_t> scattered;
  std::srand(11);
  for (int i = 0; i < 90000; ++i) scattered.push_back(static_cast<uint32_t>(std::rand()) % 200000u);
  std::vector<uint32_t> shared = {0, 1, 2, 0, 2, 3, 0};  // a trailing index makes no triangle
  struct Case {
    const char* what;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    std::size_t parts;
  };
  const Case cases[] = {
      {"small", {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0)}, shared, 1},
      {"scattered over 200,000 vertices", many, scattered, 2},
      {"one triangle far up", many, {199999, 5, 100000}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackedDebugMesh packed;
    ASSERT_TRUE(PackDebugMesh(c.vertices, c.indices, packed));
    EXPECT_EQ(packed.parts.size(), c.parts);
    ExpectSameTriangles(c.vertices, c.indices, packed);
  }
  PackedDebugMesh packed;
  EXPECT_FALSE(PackDebugMesh(many, {0, 1, 200000}, packed)) << "an index past the vertices";
  EXPECT_TRUE(packed.parts.empty());
}

TEST(DebugTextTest, AlphaFollowsTheFadeAndTextBehindTheEyeIsNotPlaced) {
  EXPECT_EQ(FadeTextColour(0xFF102030u, 1.0f), 0xFF102030u);
  EXPECT_EQ(FadeTextColour(0xFF102030u, 0.5f), 0x80102030u);  // 127.5 rounds up
  EXPECT_EQ(FadeTextColour(0x80FFFFFFu, 0.25f), 0x20FFFFFFu);
  EXPECT_EQ(FadeTextColour(0xFFFFFFFFu, 0.0f), 0x00FFFFFFu);

  // Looking along +z from the origin on an 800 x 600 back buffer with a 45 degree field of view:
  // at depth 5 one unit up is 0.5 * 2.414 / 5 of the height above the middle (y = 155.1) and one
  // unit right 0.5 * 2.414 / (4 / 3) / 5 of the width to the right (x = 544.8).
  const Matrix viewProjection = MatrixPerspectiveFovLH(0.785398f, 800.0f / 600.0f, 1.0f, 1000.0f);
  struct Case {
    Vector3 position;
    bool placed;
    int x, y;
  };
  const Case cases[] = {
      {Vector3(0, 0, 5), true, 400, 300},
      {Vector3(1, 0, 5), true, 544, 300},
      {Vector3(0, 1, 5), true, 400, 155},
      {Vector3(0, 0, -5), false, 0, 0},   // behind: would land mirrored in the middle
      {Vector3(1, 1, -5), false, 0, 0},
      {Vector3(0, 0, 0), false, 0, 0},    // at the eye
      {Vector3(1e30f, 0, 1e-20f), false, 0, 0},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    EXPECT_EQ(ProjectWorldText(c.position, viewProjection, 800, 600, x, y), c.placed) << c.position.z;
    if (c.placed) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
}

}  // namespace
}  // namespace Nimbic
