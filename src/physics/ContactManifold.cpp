#include "physics/ContactManifold.h"

#include <cmath>
#include <initializer_list>

namespace Nimbic::Collision {

namespace {

// Room for the corners of one touching feature and for a polygon while it is clipped (each side
// plane may add one corner): a box face cut by a box face has at most eight.
constexpr int kMaxPolygonPoints = 16;

// Clouds up to this size keep each point's distance along a direction instead of working it out twice.
constexpr std::uint32_t kMaxCloudPoints = 64;

// A feature counts every point within this share of its shape's reach from the deepest one: a
// whole face when the convex test's normal is up to about a degree off the face's.
constexpr float kMarginShare = 0.02f;

// Shapes that only just touch have no direction to press in: the convex test's normal is then the
// normalised difference of two nearly equal points, any direction at all. Below this share of the
// smaller shape's reach a contact gets no points.
constexpr float kDirectionlessShare = 1e-4f;

// A face normal further than this from the convex test's normal is not trusted.
constexpr float kFaceAgreement = 0.9f;

// The feature of the point where the edge from feature `from` to feature `to` crosses the side
// from `sideStart` to `sideEnd`: a mix of the four, in that order.
ContactFeature CrossingFeature(ContactFeature from, ContactFeature to, ContactFeature sideStart,
                               ContactFeature sideEnd) {
  ContactFeature mixed = 0x811C9DC5u;
  for (ContactFeature part : {from, to, sideStart, sideEnd}) mixed = (mixed ^ part) * 0x01000193u;
  return mixed;
}

// Only the first count corners are ever read, so a new polygon leaves the rest unset (a manifold
// makes several), and a copy takes only the corners in use.
struct Polygon {
  union {
    PhysVector3 points[kMaxPolygonPoints];
  };
  ContactFeature features[kMaxPolygonPoints];
  int count = 0;

  Polygon() {}
  Polygon(const Polygon& other) { *this = other; }
  Polygon& operator=(const Polygon& other) {
    for (int i = 0; i < other.count; ++i) {
      points[i] = other.points[i];
      features[i] = other.features[i];
    }
    count = other.count;
    return *this;
  }

  void Add(const PhysVector3& point, ContactFeature feature, float tolerance) {
    for (int i = 0; i < count; ++i) {
      const PhysVector3 gap = points[i] - point;
      if (Dot(gap, gap) <= tolerance * tolerance) return;
    }
    if (count < kMaxPolygonPoints) {
      points[count] = point;
      features[count++] = feature;
    }
  }

  PhysVector3 Centroid() const {
    PhysVector3 sum;
    for (int i = 0; i < count; ++i) sum += points[i];
    return sum * (1.0f / static_cast<float>(count));
  }
};

// std::fmax is a library call here (its NaN rules keep it out of line); inputs are finite.
float Larger(float a, float b) { return a > b ? a : b; }

// The shape's points each once where it lists them so, with each one's index among all its points.
struct Cloud {
  const PhysVector3* points;
  const std::uint32_t* indices;
  std::uint32_t count;

  explicit Cloud(const ConvexShape& shape)
      : points(shape.distinctIndices != nullptr ? shape.distinctPoints : shape.points),
        indices(shape.distinctIndices),
        count(shape.distinctIndices != nullptr ? shape.distinctCount : shape.count) {}
  ContactFeature Index(std::uint32_t i) const { return indices != nullptr ? indices[i] : i; }
};

float Reach(const ConvexShape& shape) {
  const Cloud cloud(shape);
  float reach = 0.0f;
  for (std::uint32_t i = 0; i < cloud.count; ++i) {
    const PhysVector3 arm = cloud.points[i] - shape.centre;
    reach = Larger(reach, Dot(arm, arm));
  }
  return std::sqrt(reach);
}

// The points of shape within margin of its furthest extent along direction. On a slab thinner
// than twice the margin (a wide, thin floor) that would take in the far face too, so the margin
// then stops halfway through the shape; a flat shape (a triangle) keeps it whole.
// A point listed more than once is added under its first index, as a scan of every point would:
// later copies lie within tolerance of whatever kept the first out or in.
Polygon SupportFeature(const ConvexShape& shape, const PhysVector3& direction, float margin, float tolerance) {
  Polygon feature;
  const Cloud cloud(shape);
  if (cloud.count == 0) return feature;
  float along[kMaxCloudPoints];
  const bool keepAlong = cloud.count <= kMaxCloudPoints;
  float furthest = Dot(cloud.points[0], direction);
  float nearest = furthest;
  for (std::uint32_t i = 0; i < cloud.count; ++i) {
    const float distance = Dot(cloud.points[i], direction);
    if (keepAlong) along[i] = distance;
    furthest = Larger(furthest, distance);
    nearest = distance < nearest ? distance : nearest;
  }
  const float thickness = furthest - nearest;
  if (thickness > tolerance && margin > 0.5f * thickness) margin = 0.5f * thickness;
  for (std::uint32_t i = 0; i < cloud.count; ++i) {
    const float distance = keepAlong ? along[i] : Dot(cloud.points[i], direction);
    if (distance >= furthest - margin) feature.Add(cloud.points[i], cloud.Index(i), tolerance);
  }
  return feature;
}

// Two directions across normal, for looking at a feature from along the normal.
void PlaneAxes(const PhysVector3& normal, PhysVector3& u, PhysVector3& v) {
  const PhysVector3 helper = std::fabs(normal.x) < 0.57f ? PhysVector3(1, 0, 0) : PhysVector3(0, 1, 0);
  u = Cross(normal, helper);
  u *= 1.0f / Length(u);
  v = Cross(normal, u);
}

// Reorders feature into its convex outline seen along normal (monotone chain), dropping points
// inside it or on its edges: one point, a segment, or a polygon of three or more corners.
void MakeConvexOutline(Polygon& feature, const PhysVector3& normal) {
  if (feature.count < 2) return;
  PhysVector3 u, v;
  PlaneAxes(normal, u, v);
  struct Flat {
    float x, y;
    int index;
  };
  Flat flat[kMaxPolygonPoints];
  float extent = 0.0f;
  for (int i = 0; i < feature.count; ++i) {
    flat[i] = {Dot(feature.points[i], u), Dot(feature.points[i], v), i};
    extent = Larger(extent, Larger(std::fabs(flat[i].x - flat[0].x), std::fabs(flat[i].y - flat[0].y)));
  }
  for (int i = 1; i < feature.count; ++i) {
    const Flat item = flat[i];
    int j = i - 1;
    while (j >= 0 && (flat[j].x > item.x || (flat[j].x == item.x && flat[j].y > item.y))) {
      flat[j + 1] = flat[j];
      --j;
    }
    flat[j + 1] = item;
  }
  const float straight = 1e-6f * extent * extent;
  auto turnsLeft = [&](const Flat& o, const Flat& a, const Flat& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x) > straight;
  };
  Flat outline[2 * kMaxPolygonPoints];
  int k = 0;
  for (int i = 0; i < feature.count; ++i) {
    while (k >= 2 && !turnsLeft(outline[k - 2], outline[k - 1], flat[i])) --k;
    outline[k++] = flat[i];
  }
  for (int i = feature.count - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && !turnsLeft(outline[k - 2], outline[k - 1], flat[i])) --k;
    outline[k++] = flat[i];
  }
  Polygon ordered;
  for (int i = 0; i < k - 1; ++i) {
    ordered.points[ordered.count] = feature.points[outline[i].index];
    ordered.features[ordered.count++] = feature.features[outline[i].index];
  }
  feature = ordered;
}

// The unit normal of a convex outline (Newell's sum about its centroid), turned to agree with
// towards; towards itself when the outline's plane is not trustworthy.
PhysVector3 FaceNormal(const Polygon& face, const PhysVector3& towards) {
  const PhysVector3 centre = face.Centroid();
  PhysVector3 sum;
  for (int i = 0; i < face.count; ++i)
    sum += Cross(face.points[i] - centre, face.points[(i + 1) % face.count] - centre);
  const float length = Length(sum);
  if (!(length > 0.0f)) return towards;
  PhysVector3 normal = sum * (1.0f / length);
  if (Dot(normal, towards) < 0.0f) normal = -normal;
  return IsFinite(normal) && Dot(normal, towards) >= kFaceAgreement ? normal : towards;
}

// Keeps the part of polygon on the inner side of the face's side from corner `start` to the next,
// whose outward normal is side.
Polygon ClipBySide(const Polygon& polygon, const Polygon& face, int start, const PhysVector3& side,
                   float tolerance) {
  const PhysVector3& point = face.points[start];
  const ContactFeature sideStart = face.features[start];
  const ContactFeature sideEnd = face.features[(start + 1) % face.count];
  // How far out each corner lies, worked out once though each edge reads two.
  float out[kMaxPolygonPoints];
  for (int i = 0; i < polygon.count; ++i) out[i] = Dot(polygon.points[i] - point, side);
  Polygon kept;
  for (int i = 0; i < polygon.count; ++i) {
    const int j = i + 1 < polygon.count ? i + 1 : 0;
    const PhysVector3& current = polygon.points[i];
    const PhysVector3& next = polygon.points[j];
    const float currentOut = out[i];
    const float nextOut = out[j];
    if (currentOut <= 0.0f) kept.Add(current, polygon.features[i], tolerance);
    if ((currentOut <= 0.0f) != (nextOut <= 0.0f))
      kept.Add(current + (next - current) * (currentOut / (currentOut - nextOut)),
               CrossingFeature(polygon.features[i], polygon.features[j], sideStart, sideEnd), tolerance);
  }
  return kept;
}

// incident cut to the prism standing on the face along normal.
Polygon ClipToFace(const Polygon& incident, const Polygon& face, const PhysVector3& normal, float tolerance) {
  const PhysVector3 centre = face.Centroid();
  Polygon cut = incident;
  for (int i = 0; i < face.count && cut.count > 0; ++i) {
    const PhysVector3& start = face.points[i];
    PhysVector3 side = Cross(face.points[(i + 1) % face.count] - start, normal);
    if (Dot(centre - start, side) > 0.0f) side = -side;
    cut = ClipBySide(cut, face, i, side, tolerance);
  }
  return cut;
}

// Thins an outline with more points than a manifold holds to points evenly spread along it: which
// of the count points, by position, the manifold keeps.
int ThinnedPosition(int kept, int count) {
  return count <= ContactManifold::kMaxPoints ? kept : kept * count / ContactManifold::kMaxPoints;
}

ContactManifold SinglePoint(const ContactResult& touching) {
  ContactManifold manifold;
  manifold.normal = touching.normal;
  manifold.points[0] = {touching.point, touching.depth, kConvexTestPoint};
  manifold.count = 1;
  return manifold;
}

}  // namespace

ContactManifold BuildContactManifold(const ShapePair& pair, const ContactResult& touching) {
  const PhysVector3& normal = touching.normal;
  const float reachA = Reach(pair.a);
  const float reachB = Reach(pair.b);
  const float smallerReach = reachA < reachB ? reachA : reachB;
  if (!(touching.depth >= kDirectionlessShare * smallerReach)) return ContactManifold();
  // Corners further apart than the smaller shape's margin are kept apart, and corners up to that
  // margin clear of the other surface still hold it.
  const float margin = kMarginShare * smallerReach;
  const float tolerance = 0.05f * margin;
  // A's points nearest B and B's nearest A.
  Polygon featureA = SupportFeature(pair.a, -normal, kMarginShare * reachA, tolerance);
  Polygon featureB = SupportFeature(pair.b, normal, kMarginShare * reachB, tolerance);
  MakeConvexOutline(featureA, normal);
  MakeConvexOutline(featureB, normal);

  // The face that is cut against is B's when B touches with a face, else A's; two edges or
  // corners touching keep the convex test's point.
  const bool faceOfB = featureB.count >= 3;
  if (!faceOfB && featureA.count < 3) return SinglePoint(touching);
  const Polygon& face = faceOfB ? featureB : featureA;
  const Polygon& incident = faceOfB ? featureA : featureB;
  ContactManifold manifold;
  manifold.normal = FaceNormal(face, normal);
  const Polygon cut = ClipToFace(incident, face, manifold.normal, tolerance);

  // Depth of each cut point below the face, along the normal from B towards A; the points deep
  // enough to hold the contact, by their place in the cut.
  const float faceHeight = Dot(face.Centroid(), manifold.normal);
  float depths[kMaxPolygonPoints];
  int cutIndices[kMaxPolygonPoints];
  int count = 0;
  for (int i = 0; i < cut.count; ++i) {
    const float height = Dot(cut.points[i], manifold.normal);
    const float depth = faceOfB ? faceHeight - height : height - faceHeight;
    if (!(depth >= -margin)) continue;
    depths[count] = depth;
    cutIndices[count++] = i;
  }
  if (count == 0) return SinglePoint(touching);
  const float towardsFace = faceOfB ? 0.5f : -0.5f;
  manifold.count = count < ContactManifold::kMaxPoints ? count : ContactManifold::kMaxPoints;
  for (int k = 0; k < manifold.count; ++k) {
    const int kept = ThinnedPosition(k, count);
    const int i = cutIndices[kept];
    const float depth = depths[kept];
    // Which shape the cut feature belongs to is part of what it is.
    const ContactFeature feature = faceOfB ? cut.features[i] : ~cut.features[i];
    manifold.points[k] = {cut.points[i] + manifold.normal * (depth * towardsFace), depth, feature};
  }
  return manifold;
}

}  // namespace Nimbic::Collision
