// Lifetimes and ageing of queued debug entries, and the convex hull on solid and degenerate sets.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "graphics/ConvexHull.h"
#include "graphics/DebugLifetime.h"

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

}  // namespace
}  // namespace Nimbic
