#pragma once
// The points at which two touching convex point clouds press on each other. The convex test gives
// one point, and where two faces touch that point lands anywhere on the face from step to step: a
// box held there alone rocks on its face and slides off a box below it. Holding the contact at the
// corners of the overlap of the touching face and what touches it (a face, an edge or a corner)
// keeps a face contact flat; where no face touches, as with two crossed edges, the convex test's
// own point holds the contact.
#include <cstdint>

#include "physics/ContactResult.h"
#include "physics/ShapePair.h"

namespace Nimbic::Collision {

// What a point of a manifold is made of: a corner of the touching feature, or where one of its
// edges crosses a side of the face it rests on, named by the shapes' point indices. It stays the
// same from step to step while the same features touch, so a contact can carry what was learnt
// about it into the next step.
using ContactFeature = std::uint32_t;

// The feature of a manifold that is the convex test's own point.
constexpr ContactFeature kConvexTestPoint = 0xFFFFFFFFu;

struct ContactPoint {
  // Halfway between the two surfaces.
  PhysVector3 point;
  // Along the manifold's normal; slightly negative for a corner just clear of the other face.
  float depth = 0.0f;
  ContactFeature feature = kConvexTestPoint;
};

// Only the first count points are ever read, so a new manifold leaves the rest unset (every pair
// test makes one) and a copy takes only the points in use.
struct ContactManifold {
  // Two box faces overlap in at most an octagon.
  static constexpr int kMaxPoints = 8;
  // From B towards A, like the convex test's normal: the normal of the touching face, when the
  // contact has one.
  PhysVector3 normal;
  union {
    ContactPoint points[kMaxPoints];
  };
  int count = 0;

  ContactManifold() {}
  ContactManifold(const ContactManifold& other) { *this = other; }
  ContactManifold& operator=(const ContactManifold& other) {
    normal = other.normal;
    for (int i = 0; i < other.count; ++i) points[i] = other.points[i];
    count = other.count;
    return *this;
  }
};

// The manifold of a pair the convex test found touching, from that test's result: no points when
// the shapes barely touch. Allocates nothing; the same inputs always give the same points in the
// same order.
ContactManifold BuildContactManifold(const ShapePair& pair, const ContactResult& touching);

}  // namespace Nimbic::Collision
