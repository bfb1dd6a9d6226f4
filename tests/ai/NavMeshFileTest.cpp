// Reading the navigation mesh file, which comes from outside: what is kept, what is left out
// and what is said about it.
#include <gtest/gtest.h>

#include <string>

#include "ai/NavGeometry.h"
#include "ai/NavMeshFile.h"
#include "engine/Log.h"

namespace Nimbic {
namespace {

// The fixture gathers every log message into mLog, so tests can search the text the parser
// reported.
class NavMeshFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown resets the log again because the listener holds a pointer to mLog, which is
    // destroyed with the fixture.
    ResetLogForTesting();
    AddLogListener([](const char* message, void* user) { *static_cast<std::string*>(user) += message; }, &mLog);
  }
  void TearDown() override { ResetLogForTesting(); }
  std::string mLog;
};

TEST_F(NavMeshFileTest, EveryCaseKeepsTheRightQuads) {
  // Each quad is eight numbers, x and z for four corners. left lists (1,1), (1,0), (0,0), (0,1),
  // which is the unit square in the mesh winding; right is the same square moved one unit along x.
  const char* left = "1 1 1 0 0 0 0 1 ";
  const char* right = "2 1 2 0 1 0 1 1 ";
  struct Case {
    std::string text;
    std::size_t quads;
    bool stopped;
    std::size_t nonFinite, reversed, dropped;
  };
  const Case cases[] = {
      {std::string(left) + right + "\n", 2, false, 0, 0, 0},
      {std::string(left) + right + "3 1 3", 2, false, 0, 0, 0},                   // trailing partial group
      {"", 0, false, 0, 0, 0},
      {"\n1\t1\r\n1 0  0 0 0\v1", 1, false, 0, 0, 0},                             // any white space
      {"+1 1 1 0 0 0 0 1", 1, false, 0, 0, 0},                                   // a leading plus sign
      {std::string(left) + "abc " + right, 1, true, 0, 0, 0},                     // text stops the reading
      {std::string(left) + "2 1 2 0x10 " + right, 1, true, 0, 0, 0},             // so does a half number
      {std::string(left) + "2 1 2 0,5 1 0 1 1", 1, true, 0, 0, 0},               // no decimal comma
      {std::string(left) + "inf 1 2 0 1 0 1 1 " + right, 2, false, 1, 0, 0},     // infinity drops its quad
      {std::string(left) + "2 nan 2 0 1 0 1 1 " + right, 2, false, 1, 0, 0},     // so does nan
      {std::string(left) + "2 1 2 0 1 0 1 1e39 " + right, 2, false, 1, 0, 0},    // beyond the float range
      {"3e38 1 3e38 0 -3e38 0 -3e38 1", 0, false, 1, 0, 0},                      // a centre that overflows
      {"1 1 1 1e-50 0 0 0 1", 1, false, 0, 0, 0},                                // tiny reads as zero
      {"0 1 0 0 1 0 1 1", 1, false, 0, 1, 0},                                    // opposite winding
      {"2 2 2 -2 -2 -2 1 0", 0, false, 0, 0, 1},                                 // non-convex dart
      {"1 1 -1 -1 1 -1 -1 1", 0, false, 0, 0, 1},                                // bow tie
      {"1 1 1 1 1 1 1 1", 0, false, 0, 0, 1},                                    // a point
      {"0 0 1 0 2 0 3 0", 0, false, 0, 0, 1},                                    // a line
  };
  for (const Case& c : cases) {
    const NavMeshFileContents contents = ParseNavMesh(c.text);
    EXPECT_EQ(contents.quads.size(), c.quads) << c.text;
    EXPECT_EQ(contents.stoppedAtText, c.stopped) << c.text;
    EXPECT_EQ(contents.nonFiniteQuads, c.nonFinite) << c.text;
    EXPECT_EQ(contents.reversedQuads, c.reversed) << c.text;
    EXPECT_EQ(contents.droppedQuads, c.dropped) << c.text;
    // Kept quads must contain their own centre, and every corner must take MeshHeight as y, since
    // the file gives only x and z.
    for (const NavQuad& quad : contents.quads) {
      EXPECT_TRUE(QuadContains(quad, QuadCentre(quad))) << c.text;
      for (const Vector3& corner : quad.c) EXPECT_EQ(corner.y, MeshHeight);
    }
  }
}

TEST_F(NavMeshFileTest, ATurnedQuadCoversTheSameSquareInTheMeshWinding) {
  // The corners (0,1), (0,0), (1,0), (1,1) run the other way round; the kept quad must still cover
  // the unit square.
  const NavMeshFileContents contents = ParseNavMesh("0 1 0 0 1 0 1 1");
  ASSERT_EQ(contents.quads.size(), 1u);
  EXPECT_TRUE(QuadContains(contents.quads[0], {0.5f, MeshHeight, 0.5f}));
  EXPECT_FALSE(QuadContains(contents.quads[0], {1.5f, MeshHeight, 0.5f}));
  EXPECT_NE(mLog.find("opposite winding"), std::string::npos);
}

TEST_F(NavMeshFileTest, EachKindOfFaultIsReportedOnceWithTheQuadsKept) {
  // Traced: the first quad is kept, "inf" spoils the second, eight ones make a point, and "stop"
  // ends the reading before "9". Each kind of fault gets its own message.
  ParseNavMesh("1 1 1 0 0 0 0 1 inf 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 stop 9");
  EXPECT_NE(mLog.find("stopped at a token that is not a number; 1 quads kept"), std::string::npos) << mLog;
  EXPECT_NE(mLog.find("1 quads with an infinite"), std::string::npos) << mLog;
  EXPECT_NE(mLog.find("1 non-convex or degenerate quads"), std::string::npos) << mLog;
}

TEST_F(NavMeshFileTest, QuadsBeyondTheCapAreIgnored) {
  // The last argument caps the count: three quads are given and only the first two are kept.
  const NavMeshFileContents contents = ParseNavMesh("1 1 1 0 0 0 0 1 2 1 2 0 1 0 1 1 3 1 3 0 2 0 2 1", 2);
  EXPECT_EQ(contents.quads.size(), 2u);
  EXPECT_TRUE(contents.capped);
  EXPECT_NE(mLog.find("only the first 2 quads"), std::string::npos);
}

TEST_F(NavMeshFileTest, AMissingFileReadsAsNothing) {
  // text starts non-empty so the test can check that a failed read leaves it untouched.
  std::string text = "unchanged";
  EXPECT_FALSE(ReadNavMeshFile("../assets/ai/no-such-mesh.txt", text));
  EXPECT_EQ(text, "unchanged");
}

}  // namespace
}  // namespace Nimbic
