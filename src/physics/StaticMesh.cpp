/*
 * Turns a vertex and index mesh into a TriangleTree and takes its bounds as the body's box and
 * bounding radius. Rays become fixed-length segments tested against the tree. Box queries return
 * each overlapping triangle's corners as contact triangles.
 */
#include "physics/StaticMesh.h"

#include "physics/PhysicsTypeId.h"
#include "physics/RayTest.h"

namespace Nimbic {

namespace {

// Rays are tested as segments of this many direction lengths, so a hit farther than 1000 times the
// direction's length is not found.
const float kRayLength = 1000.0f;

}  // namespace

StaticMesh::StaticMesh(PhysicsSystem& system, const std::vector<float>& positions,
                       const std::vector<std::uint32_t>& indices)
    : PhysicsObject(system, PhysicsTypeId<StaticMesh>()) {
  mTree.BuildFromMesh(positions, indices);
  // When no triangle survives the build, the box fields are left untouched.
  if (mTree.IsEmpty()) return;
  const TriangleTreeBox& bounds = mTree.GetBounds();
  const PhysVector3 low(bounds.min[0], bounds.min[1], bounds.min[2]);
  const PhysVector3 high(bounds.max[0], bounds.max[1], bounds.max[2]);
  // For bounds (0,0,0)..(4,2,0), the centre is (2,1,0), the half extents are (2,1,0) and the
  // radius is √5 ≈ 2.24.
  mBoxCentre = (low + high) * 0.5f;
  mBoxHalfExtents = (high - low) * 0.5f;
  mBoundingRadius = Length(mBoxHalfExtents);
}

float StaticMesh::RayIntersect(const PhysVector3& origin, const PhysVector3& direction, PhysVector3& hitPoint) {
  const PhysVector3 end = origin + direction * kRayLength;
  const float from[3] = {origin.x, origin.y, origin.z};
  const float to[3] = {end.x, end.y, end.z};
  float hit[3];
  const float distance = mTree.IntersectSegment(from, to, hit);
  // The negated comparison also turns a zero or NaN distance, such as a ray starting on a surface,
  // into a miss.
  if (distance == Collision::kRayMiss || !(distance > 0.0f)) return Collision::kRayMiss;
  hitPoint = PhysVector3(hit[0], hit[1], hit[2]);
  return distance;
}

void StaticMesh::QueryTriangles(const PhysVector3& boxCentre, const PhysVector3& boxHalfExtents,
                                std::vector<ContactTriangle>& out) const {
  out.clear();
  const PhysVector3 low = boxCentre - boxHalfExtents;
  const PhysVector3 high = boxCentre + boxHalfExtents;
  TriangleTreeBox box;
  box.min[0] = low.x, box.min[1] = low.y, box.min[2] = low.z;
  box.max[0] = high.x, box.max[1] = high.y, box.max[2] = high.z;
  // The scratch list is refilled by each query and reused so that repeated queries do not
  // allocate.
  mTree.QueryBox(box, mQueryScratch);
  out.reserve(mQueryScratch.size());
  for (std::uint32_t triangle : mQueryScratch) {
    const float* c = mTree.GetCorners(triangle);
    ContactTriangle contact;
    contact.index = triangle;
    for (int corner = 0; corner < 3; ++corner) {
      // A triangle's nine floats hold corner k at offsets 3k, 3k+1 and 3k+2.
      contact.corners[corner] = PhysVector3(c[corner * 3], c[corner * 3 + 1], c[corner * 3 + 2]);
    }
    out.push_back(contact);
  }
}

}  // namespace Nimbic
