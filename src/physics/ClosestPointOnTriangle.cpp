/*
 * Finds the point of a triangle nearest to p by testing, in turn, the regions of corner a, corner
 * b, edge ab, corner c, edge ac and edge bc. It returns at the first region that holds p, and
 * falls through to the face only when p projects inside the triangle.
 */
#include "physics/ClosestPointOnTriangle.h"

namespace Nimbic {

PhysVector3 ClosestPointOnTriangle(const PhysVector3& p, const ContactTriangle& triangle) {
  const PhysVector3& a = triangle.corners[0];
  const PhysVector3& b = triangle.corners[1];
  const PhysVector3& c = triangle.corners[2];
  const PhysVector3 ab = b - a;
  const PhysVector3 ac = c - a;
  const PhysVector3 ap = p - a;
  const float d1 = Dot(ab, ap);
  const float d2 = Dot(ac, ap);
  // d1 and d2 measure p along ab and ac from a. Both being non-positive puts p behind a on both
  // edges, so a is nearest.
  if (d1 <= 0.0f && d2 <= 0.0f) return a;

  const PhysVector3 bp = p - b;
  const float d3 = Dot(ab, bp);
  const float d4 = Dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;

  const float vc = d1 * d4 - d3 * d2;
  // vc is the unnormalised barycentric weight of c. Non-positive, with p between a and b along ab,
  // it selects edge ab. For example, d1 = 2 and d3 = -2 give t = 0.5, the edge's midpoint.
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));

  const PhysVector3 cp = p - c;
  const float d5 = Dot(ab, cp);
  const float d6 = Dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;

  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));

  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));

  // The face case: one reciprocal of the summed weights turns vb and vc into the barycentric v and
  // w of b and c.
  const float denominator = 1.0f / (va + vb + vc);
  const float v = vb * denominator;
  const float w = vc * denominator;
  return a + ab * v + ac * w;
}

}  // namespace Nimbic
