#include "physics/MPR.h"

#include <cmath>

namespace Nimbic::Collision {

namespace {

bool NearlyZero(const PhysVector3& v) {
  return std::fabs(v.x) < 0.001f && std::fabs(v.y) < 0.001f && std::fabs(v.z) < 0.001f;
}

// The vertex with the greatest dot product with direction; the first of equals wins. An empty
// cloud is the single point (0, 0, 0).
PhysVector3 CloudSupport(const PhysVector3* points, std::uint32_t count, const PhysVector3& direction) {
  if (points == nullptr || count == 0) return {};
  std::uint32_t best = 0;
  float bestDot = Dot(points[0], direction);
  for (std::uint32_t i = 1; i < count; ++i) {
    const float dot = Dot(points[i], direction);
    if (dot > bestDot) {
      bestDot = dot;
      best = i;
    }
  }
  return points[best];
}

PhysVector3 NormalisedWithEpsilon(const PhysVector3& v) { return v * (1.0f / (Length(v) + 1.1920929e-07f)); }

// Barycentric coordinates of p in the triangle (a, b, c).
void Barycentric(const PhysVector3& p, const PhysVector3& a, const PhysVector3& b, const PhysVector3& c, float& u0,
                 float& u1, float& u2) {
  const PhysVector3 v0 = b - a;
  const PhysVector3 v1 = c - a;
  const PhysVector3 v2 = p - a;
  const float d00 = Dot(v0, v0);
  const float d01 = Dot(v0, v1);
  const float d11 = Dot(v1, v1);
  const float d20 = Dot(v2, v0);
  const float d21 = Dot(v2, v1);
  const float denominator = d00 * d11 - d01 * d01;
  u1 = (d11 * d20 - d01 * d21) / denominator;
  u2 = (d00 * d21 - d01 * d20) / denominator;
  u0 = 1.0f - u1 - u2;
}

}  // namespace

MPR::SupportPoint MPR::Support(const PhysVector3& direction) const {
  SupportPoint s;
  s.a = CloudSupport(mPointsA, mCountA, -direction);
  s.b = CloudSupport(mPointsB, mCountB, direction);
  s.m = s.b - s.a;
  return s;
}

PhysVector3 MPR::RandomVector() {
  float c[3];
  for (float& component : c) {
    mSeed = mSeed * 1103515245u + 12345u;
    component = static_cast<float>((mSeed >> 16) & 0x7FFFu) * (1.0f / 32768.0f) - 0.5f;
  }
  return {c[0], c[1], c[2]};
}

// Perturbs the interior point until it and the first support point span a plane. Two point-like
// shapes never do, so the search gives up after the usual number of rounds.
//
// The retry along a preferred direction (rays) places the interior point only 0.001 from the
// origin, so the raw cross product is tiny even when the two are far from parallel; judged raw it
// would trigger the perturbation, which drags the interior point off the ray and reports a point
// off the ray. That pass judges the cross product of the unit direction instead.
bool MPR::FindPortalStart() {
  mM1 = Support(-mM0);
  mIterations = 0;
  mSeed = 0x258123u;
  PhysVector3 n = Cross(mM0, mM1.m);
  while (mRetried ? NearlyZero(Cross(mPreferredDirection, mM1.m)) : NearlyZero(n)) {
    if (mIterations == kMaxIterations) return false;
    ++mIterations;
    const PhysVector3 r = RandomVector();
    const SupportPoint w = Support(r);
    mM0 += (w.m - mM0) * 0.15f;
    mM0 += r * 0.001f;
    mM1 = Support(-mM0);
    n = Cross(mM0, mM1.m);
  }
  mM2 = Support(n);
  mM3 = Support(Cross(mM1.m - mM0, mM2.m - mM0));
  return true;
}

bool MPR::DiscoverPortal() {
  mIterations = 0;
  for (;;) {
    SupportPoint* faces[3][2] = {{&mM1, &mM2}, {&mM2, &mM3}, {&mM3, &mM1}};
    SupportPoint* outsideA = nullptr;
    SupportPoint* outsideB = nullptr;
    PhysVector3 n;
    for (auto& face : faces) {
      n = Cross(face[1]->m - mM0, face[0]->m - mM0);
      if (Dot(n, mM0) < 0.0f) {
        outsideA = face[0];
        outsideB = face[1];
        break;
      }
    }
    if (outsideA == nullptr) return true;
    if (mIterations == kMaxIterations) return false;
    ++mIterations;
    const SupportPoint a = *outsideA;
    const SupportPoint b = *outsideB;
    mM1 = a;
    mM2 = Support(n);
    mM3 = b;
  }
}

void MPR::ReplacePortalVertex() {
  const PhysVector3 toCandidate = mM0 - mM4.m;
  const bool b1 = Dot(Cross(toCandidate, mM0 - mM1.m), mM0) <= 0.0f;
  const bool b2 = Dot(Cross(toCandidate, mM0 - mM2.m), mM0) <= 0.0f;
  const bool b3 = Dot(Cross(toCandidate, mM0 - mM3.m), mM0) <= 0.0f;
  if (b2 && !b3)
    mM1 = mM4;
  else if (b3 && !b1)
    mM2 = mM4;
  else if (b1 && !b2)
    mM3 = mM4;
}

bool MPR::RefinePortal() {
  mIterations = 0;
  for (;;) {
    if (mIterations == kMaxIterations) return false;
    ++mIterations;
    mNormal = Cross(mM2.m - mM1.m, mM3.m - mM1.m);
    if (Dot(mNormal, mM1.m) >= 0.0f) return true;
    mM4 = Support(mNormal);
    if (Dot(mNormal, mM4.m) < 0.0f) return false;
    ReplacePortalVertex();
  }
}

bool MPR::DiscoverContact() {
  mIterations = 0;
  for (;;) {
    if (mIterations == kMaxIterations) return false;
    ++mIterations;
    mPreviousNormal = mNormal;
    mM4 = Support(mNormal);
    ReplacePortalVertex();
    mNormal = Cross(mM2.m - mM1.m, mM3.m - mM1.m);
    mPreviousNormal = NormalisedWithEpsilon(mPreviousNormal);
    mNormal = NormalisedWithEpsilon(mNormal);
    if (Dot(mPreviousNormal, mNormal) > 0.99999f) return true;
  }
}

bool MPR::RunPhases() { return FindPortalStart() && DiscoverPortal() && RefinePortal() && DiscoverContact(); }

// The origin's barycentric coordinates on the portal (or, when it projects outside, those of the
// point where the line from the interior point through the origin meets the portal plane) carried
// over to the support points of both shapes. The surface points are named by the shape they lie
// on: the vector from A's point to B's is the origin-to-surface vector of B − A, so it points out
// of the second shape towards the first, and for a ray (A) the point on the hull (B) is the entry.
bool MPR::WriteContact() {
  float u0, u1, u2;
  const PhysVector3 origin;
  Barycentric(origin, mM1.m, mM2.m, mM3.m, u0, u1, u2);
  if (u0 < 0.0f || u1 < 0.0f || u2 < 0.0f) {
    const PhysVector3 portalNormal = Cross(mM2.m - mM1.m, mM3.m - mM1.m);
    const float t = Dot(portalNormal, mM1.m - mM0) / Dot(portalNormal, origin - mM0);
    const PhysVector3 onPlane = mM0 + (origin - mM0) * t;
    Barycentric(onPlane, mM1.m, mM2.m, mM3.m, u0, u1, u2);
  }
  const PhysVector3 pointOnA = mM1.a * u0 + mM2.a * u1 + mM3.a * u2;
  const PhysVector3 pointOnB = mM1.b * u0 + mM2.b * u1 + mM3.b * u2;

  ContactResult& result = *mResult;
  result.point = mHasPreferredDirection ? pointOnB : (pointOnA + pointOnB) * 0.5f;
  const PhysVector3 d = pointOnB - pointOnA;
  result.depth = Length(d);
  result.normal = d * (1.0f / (result.depth + 1e-9f));
  // A degenerate portal divides by zero; its NaN normal would pass the nearly-zero test.
  if (!IsFinite(result.point) || !IsFinite(result.normal) || !std::isfinite(result.depth)) {
    result.hit = false;
    return false;
  }
  result.hit = !NearlyZero(result.normal);
  const PhysVector3 portalNormal = Cross(mM2.m - mM1.m, mM3.m - mM1.m);
  result.surfaceNormal = portalNormal * (1.0f / Length(portalNormal));
  result.surfaceDepth = Dot(result.surfaceNormal, mM1.m);
  return true;
}

bool MPR::Collide(const ShapePair& pair, ContactResult& result, const PhysVector3* preferredDirection) {
  // Where a shape lists its points each once, the first furthest point is found among those.
  const auto searched = [](const ConvexShape& shape, const PhysVector3*& points, std::uint32_t& count) {
    const bool distinct = shape.distinctPoints != nullptr;
    points = distinct ? shape.distinctPoints : shape.points;
    count = distinct ? shape.distinctCount : shape.count;
  };
  searched(pair.a, mPointsA, mCountA);
  searched(pair.b, mPointsB, mCountB);
  mResult = &result;
  result.hit = false;
  mRetried = false;
  mHasPreferredDirection = preferredDirection != nullptr;
  if (mHasPreferredDirection) {
    mPreferredDirection = *preferredDirection * (1.0f / Length(*preferredDirection));
    if (!IsFinite(mPreferredDirection)) return false;
  }

  mM0 = pair.b.centre - pair.a.centre;
  if (NearlyZero(mM0)) mM0 = RandomVector() * 0.001f;
  if (!RunPhases()) return false;
  if (mHasPreferredDirection && !mRetried) {
    mM0 = mPreferredDirection * 0.001f;
    mRetried = true;
    if (!RunPhases()) return false;
  }
  return WriteContact();
}

}  // namespace Nimbic::Collision
