/*
 * Builds a solid from a vertex list and index triples, drops any trailing partial triple, and
 * derives the enclosed volume (the mass at unit density), the centre of mass and the inertia
 * tensor from sums over the surface triangles. It then maps every vertex onto the first vertex
 * with the same bits. Box builds all six faces from one square at +z by exact quarter turns,
 * scales them, and passes the result through the same constructor.
 */
#include "physics/ConvexHull.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Nimbic {

namespace {

// The face at +z, seen from outside counter-clockwise.
const PhysVector3 kUnitSquare[4] = {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}};

// Quarter turns written as exact coordinate swaps: a float sine of π/2 would leave 4e-8 behind.
PhysVector3 QuarterTurnAboutY(const PhysVector3& v) { return {v.z, v.y, -v.x}; }
// One turn takes +z to −y, so one turn gives the bottom face and three give the top.
PhysVector3 QuarterTurnAboutX(const PhysVector3& v) { return {v.x, -v.z, v.y}; }
// Componentwise product: the square's ±0.5 corners become ± half of each full edge length.
PhysVector3 Scaled(const PhysVector3& v, const PhysVector3& s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }

// The sums shared by the volume integrals of one triangle along one axis.
struct Subexpressions {
  float f1, f2, f3, g0, g1, g2;
  // f1, f2 and f3 are the sums of every monomial of degree one, two and three in w0..w2, and gi =
  // f2 + wi·(f1 + wi). For w = (1, 1, 1): f1 = 3, f2 = 6, f3 = 10, g0 = 10.
  Subexpressions(float w0, float w1, float w2) {
    const float temp0 = w0 + w1;
    f1 = temp0 + w2;
    const float temp1 = w0 * w0;
    const float temp2 = temp1 + w1 * temp0;
    f2 = temp2 + w2 * f1;
    f3 = w0 * temp1 + w1 * temp2 + w2 * f2;
    g0 = f2 + w0 * (f1 + w0);
    g1 = f2 + w1 * (f1 + w1);
    g2 = f2 + w2 * (f1 + w2);
  }
};

}  // namespace

ConvexHull::ConvexHull(std::vector<PhysVector3> vertices, std::vector<std::uint32_t> triangles)
    : mVertices(std::move(vertices)), mTriangles(std::move(triangles)) {
  // A partial triple is dropped: 7 indices become 6.
  mTriangles.resize(mTriangles.size() / 3 * 3);
  ComputeMassProperties();
  FindDistinctVertices();
}

// Bit-equal values only: equal bits transform to equal bits, so a placed copy may transform each
// point once and share it.
void ConvexHull::FindDistinctVertices() {
  mDistinctVertices.clear();
  // Every slot is overwritten below; assign only sizes the list to one slot per vertex.
  mDistinctSlots.assign(mVertices.size(), 0);
  for (std::uint32_t k = 0; k < mVertices.size(); ++k) {
    const auto same = [&](std::uint32_t other) {
      // Comparing bits makes 0.0 and −0.0 two points, while NaNs with identical bits count as one.
      return std::memcmp(&mVertices[other], &mVertices[k], sizeof(PhysVector3)) == 0;
    };
    const auto found = std::find_if(mDistinctVertices.begin(), mDistinctVertices.end(), same);
    // On a miss, found − begin equals the list's current size, which is the slot the push_back
    // below creates.
    mDistinctSlots[k] = static_cast<std::uint32_t>(found - mDistinctVertices.begin());
    if (found == mDistinctVertices.end()) mDistinctVertices.push_back(k);
  }
}

ConvexHull ConvexHull::Box(const PhysVector3& dimensions) {
  std::vector<PhysVector3> vertices;
  std::vector<std::uint32_t> triangles;
  const auto addFace = [&](int turnsAboutY, int turnsAboutX) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const PhysVector3& corner : kUnitSquare) {
      PhysVector3 v = corner;
      for (int k = 0; k < turnsAboutY; ++k) v = QuarterTurnAboutY(v);
      for (int k = 0; k < turnsAboutX; ++k) v = QuarterTurnAboutX(v);
      vertices.push_back(Scaled(v, dimensions));
    }
    // Two triangles (0,1,2) and (0,2,3) keep the square's counter-clockwise order, and quarter
    // turns preserve it.
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  // Sides 0 to 3 put the square at +z, +x, −z and −x.
  for (int side = 0; side < 4; ++side) addFace(side, 0);
  addFace(0, 1);  // bottom
  addFace(0, 3);  // top
  return ConvexHull(std::move(vertices), std::move(triangles));
}

// Volume integrals over the closed surface (divergence theorem), after Eberly's "Polyhedral
// Mass Properties": volume, first moments and second moments in one pass over the triangles.
void ConvexHull::ComputeMassProperties() {
  // Layout: [0] volume; [1..3] first moments in x, y, z; [4..6] integrals of x², y², z²; [7..9]
  // integrals of xy, yz, zx.
  float integral[10] = {};
  for (std::size_t k = 0; k + 2 < mTriangles.size(); k += 3) {
    // Triangles with an index outside the vertex list add nothing, though they stay in mTriangles.
    if (mTriangles[k] >= mVertices.size() || mTriangles[k + 1] >= mVertices.size() ||
        mTriangles[k + 2] >= mVertices.size()) {
      continue;
    }
    const PhysVector3& p0 = mVertices[mTriangles[k]];
    const PhysVector3& p1 = mVertices[mTriangles[k + 1]];
    const PhysVector3& p2 = mVertices[mTriangles[k + 2]];
    // d is the face normal scaled by twice the triangle's area; its sign follows the winding.
    const PhysVector3 d = Cross(p1 - p0, p2 - p0);
    const Subexpressions x(p0.x, p1.x, p2.x), y(p0.y, p1.y, p2.y), z(p0.z, p1.z, p2.z);
    integral[0] += d.x * x.f1;
    integral[1] += d.x * x.f2;
    integral[2] += d.y * y.f2;
    integral[3] += d.z * z.f2;
    integral[4] += d.x * x.f3;
    integral[5] += d.y * y.f3;
    integral[6] += d.z * z.f3;
    integral[7] += d.x * (p0.y * x.g0 + p1.y * x.g1 + p2.y * x.g2);
    integral[8] += d.y * (p0.z * y.g0 + p1.z * y.g1 + p2.z * y.g2);
    integral[9] += d.z * (p0.x * z.g0 + p1.x * z.g1 + p2.x * z.g2);
  }
  const float sixth = 1.0f / 6.0f, twentyFourth = 1.0f / 24.0f, sixtieth = 1.0f / 60.0f,
              hundredTwentieth = 1.0f / 120.0f;
  const float weights[10] = {sixth,    twentyFourth, twentyFourth,     twentyFourth,     sixtieth,
                             sixtieth, sixtieth,     hundredTwentieth, hundredTwentieth, hundredTwentieth};
  for (int k = 0; k < 10; ++k) integral[k] *= weights[k];

  mMass = integral[0];
  // A zero volume (empty or flat hull) leaves the centre at the origin instead of dividing by
  // zero.
  const float inverseMass = mMass != 0.0f ? 1.0f / mMass : 0.0f;
  mCentreOfMass = PhysVector3(integral[1], integral[2], integral[3]) * inverseMass;
  const PhysVector3& c = mCentreOfMass;
  // Parallel-axis shift from the origin to the centre of mass. For Box({2, 2, 2}): mass 8, centre
  // at the origin, xx = 8·(4 + 4)/12 = 16/3.
  const float xx = integral[5] + integral[6] - mMass * (c.y * c.y + c.z * c.z);
  const float yy = integral[4] + integral[6] - mMass * (c.z * c.z + c.x * c.x);
  const float zz = integral[4] + integral[5] - mMass * (c.x * c.x + c.y * c.y);
  // Off-diagonal entries are the products of inertia, negated.
  const float xy = -(integral[7] - mMass * c.x * c.y);
  const float yz = -(integral[8] - mMass * c.y * c.z);
  const float xz = -(integral[9] - mMass * c.z * c.x);
  float sign = 1.0f;
  // Reversed winding negates the volume and every moment; the centre is a ratio of two negated
  // sums and needs no change.
  if (mMass < 0.0f) {  // wound the other way round
    mMass = -mMass;
    sign = -1.0f;
  }
  // Starting from identity keeps [3][3] at 1 and the rest of the fourth row and column at zero.
  mInertia = PhysMatrix4::Identity();
  mInertia.m[0][0] = sign * xx;
  mInertia.m[1][1] = sign * yy;
  mInertia.m[2][2] = sign * zz;
  mInertia.m[0][1] = mInertia.m[1][0] = sign * xy;
  mInertia.m[1][2] = mInertia.m[2][1] = sign * yz;
  mInertia.m[0][2] = mInertia.m[2][0] = sign * xz;
}

}  // namespace Nimbic
