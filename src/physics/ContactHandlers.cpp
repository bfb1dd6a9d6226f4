#include "physics/ContactHandlers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "physics/ClosestPointOnTriangle.h"
#include "physics/ConstrainablePhysicsObject.h"
#include "physics/ContactManifold.h"
#include "physics/FrictionConstraint.h"
#include "physics/MPR.h"
#include "physics/PenetrationConstraint.h"
#include "physics/PhysicsSystem.h"
#include "physics/PointVelocity.h"

namespace Nimbic::ContactHandlers {

namespace {

// A dynamic contact closing faster than this is answered at once by an impulse instead of rows.
// No fall or push in the simulation comes near it; only a velocity a script sets does.
constexpr float kViolentSpeed = 11100.01f;

bool BoxesOverlap(const PhysicsObject& a, const PhysicsObject& b) {
  const PhysVector3 distance = a.GetBoxCentre() - b.GetBoxCentre();
  const PhysVector3 reach = a.GetBoxHalfExtents() + b.GetBoxHalfExtents();
  return std::fabs(distance.x) <= reach.x && std::fabs(distance.y) <= reach.y && std::fabs(distance.z) <= reach.z;
}

bool TestShapes(const Collision::ShapePair& pair, Collision::ContactResult& result) {
  Collision::MPR mpr;
  return mpr.Collide(pair, result, nullptr) && result.hit;
}

bool TestBodies(const PhysicsObject& first, const PhysicsObject& second, Collision::ShapePair& pair,
                Collision::ContactResult& result) {
  if (!first.GetCollisionShape(pair.a) || !second.GetCollisionShape(pair.b)) return false;
  return TestShapes(pair, result);
}

// The contact as the response holds it: along the surface MPR converged on (see ContactResult),
// where that is a direction at all. What the handlers record for scripts stays as MPR wrote it.
Collision::ContactResult ResponseContact(const Collision::ContactResult& found) {
  Collision::ContactResult response = found;
  if (IsFinite(found.surfaceNormal) && std::isfinite(found.surfaceDepth)) {
    response.normal = found.surfaceNormal;
    response.depth = found.surfaceDepth;
  }
  return response;
}

// Records the contact on both bodies: the first gets relative, the second its negation.
void Record(PhysicsObject& first, PhysicsObject& second, const Collision::ContactResult& result,
            const PhysVector3& relative) {
  CollisionEntry entry;
  entry.relative_velocity = relative;
  entry.point_of_contact = result.point;
  entry.penetration_depth = result.depth;
  entry.contact_normal = result.normal;
  entry.instance_id = second.GetInstanceId();
  first.AddCollision(entry);
  entry.relative_velocity = -relative;
  entry.instance_id = first.GetInstanceId();
  second.AddCollision(entry);
}

// relative when it has a positive component along normal, else zero.
PhysVector3 OnlyIfAlong(const PhysVector3& relative, const PhysVector3& normal) {
  return Dot(relative, normal) > 0.0f ? relative : PhysVector3();
}

BodyState StateOf(const PhysicsObject& body) {
  BodyState state;
  body.GetState(state);
  return state;
}

// The pieces of an impulse computed in the body's frame; a body the solver may not move has none.
struct ImpulseFrame {
  float inverseMass = 0.0f;
  PhysMatrix4 inverseInertia = PhysMatrix4::Diagonal(0.0f, 0.0f, 0.0f, 0.0f);
  PhysVector3 arm;
  PhysVector3 normal;
};

ImpulseFrame FrameOf(const PhysicsObject& body, const PhysVector3& point, const PhysVector3& normal) {
  ImpulseFrame frame;
  if (!body.IsConstrainable()) return frame;
  const auto& constrainable = static_cast<const ConstrainablePhysicsObject&>(body);
  const BodyState state = StateOf(body);
  const PhysMatrix4 toBody = PhysMatrix4::FromQuaternion(state.orientation);
  frame.inverseMass = constrainable.GetInverseMass();
  constrainable.GetInverseInertia(frame.inverseInertia);
  frame.arm = toBody.TransformNormal(point - state.position);
  frame.normal = toBody.TransformNormal(normal);
  return frame;
}

// k = (I⁻¹ (r × n)) × r in the body's frame.
PhysVector3 AngularTerm(const ImpulseFrame& frame) {
  return Cross(frame.inverseInertia.TransformNormal(Cross(frame.arm, frame.normal)), frame.arm);
}

// The body turns about its negated angular velocity (see BodyRotation), so the spin an impulse
// along n gives it is stored as I⁻¹ (n × r), like the torque of a contact row.
void ApplyImpulse(PhysicsObject& body, const ImpulseFrame& frame, const PhysVector3& normal, float j) {
  const PhysVector3 linear = normal * j * frame.inverseMass;
  const PhysVector3 angular = frame.inverseInertia.TransformNormal(Cross(frame.normal, frame.arm)) * j;
  body.ChangeVelocity(linear, angular);
}

// Restitution 0.25.
float ImpulseMagnitude(float closingSpeed, const ImpulseFrame& a, const ImpulseFrame& b, const PhysVector3& normal) {
  return -1.25f * closingSpeed /
         (a.inverseMass + b.inverseMass + Dot(normal, AngularTerm(a) + AngularTerm(b)));
}

// A sleeping body's contacts are recorded for scripts and get no response: it stands still.
bool IsAsleep(const PhysicsObject& body) { return body.GetSystem().IsAsleep(body.GetInstanceId()); }

// A dynamic contact closing faster than kViolentSpeed at the convex test's point is answered at once
// by an impulse; any other is held by rows.
bool IsViolent(float closingSpeed) { return closingSpeed <= 0.0f && std::fabs(closingSpeed) >= kViolentSpeed; }

// Resting bodies are held this deep in each other. Pushed all the way out, a resting body comes
// clear of its support now and then, falls for a step and lands with a jolt.
constexpr float kRestingDepth = 0.005f;

// The key of a row of the contact between first and second at a manifold point; shape names
// which triangle of a mesh it is (0 for a convex body).
ContactKey KeyOf(const PhysicsObject& first, const PhysicsObject& second, std::uint32_t shape,
                 const Collision::ContactPoint& contact, ContactKey::Row row) {
  ContactKey key;
  key.first = first.GetInstanceId();
  key.second = second.GetInstanceId();
  key.feature = (contact.feature ^ shape) * 0x01000193u + shape;
  key.row = row;
  return key;
}

// Holds a contact of a dynamic body (first) with another body: a penetration row at every point of
// its manifold unless an impulse already answered it, so that boxes rest flat on boxes as on the
// ground. Friction rows at the two points furthest apart resist both sliding and turning on the
// face. A row only ever pushes, so a separating contact keeps its rows too: they stop it sinking
// back in on the next step. Every row is keyed by what touches, so its solve starts from the force
// it had in the last step.
void HoldAtManifold(PhysicsObject& first, PhysicsObject& second, std::uint32_t shape,
                    const Collision::ContactManifold& manifold, bool answeredByImpulse) {
  if (manifold.count == 0) return;
  PhysicsSystem& system = first.GetSystem();
  const PhysVector3 inward = -manifold.normal;
  const PhysVector3& start = manifold.points[0].point;
  int furthest = 0;
  float furthestDistance = 0.0f;
  for (int i = 0; i < manifold.count; ++i) {
    const Collision::ContactPoint& contact = manifold.points[i];
    if (!answeredByImpulse) {
      auto* row = new PenetrationConstraint(system, first.GetInstanceId(), second.GetInstanceId(), contact.point,
                                            inward, contact.depth - kRestingDepth);
      row->SetContactKey(KeyOf(first, second, shape, contact, ContactKey::kPenetration));
    }
    const PhysVector3 gap = contact.point - start;
    if (Dot(gap, gap) > furthestDistance) {
      furthestDistance = Dot(gap, gap);
      furthest = i;
    }
  }
  // Friction is bounded by the load of the whole contact, however the solve shares it among the
  // points; a contact an impulse answered has no penetration rows, and its friction rows keep their
  // own bound.
  const int frictionRows = furthest != 0 ? 2 : 1;
  const auto holdFriction = [&](int point, int rowsBefore) {
    const Collision::ContactPoint& contact = manifold.points[point];
    auto* row = new FrictionConstraint(system, first.GetInstanceId(), second.GetInstanceId(), contact.point, inward,
                                       frictionRows);
    row->SetContactKey(KeyOf(first, second, shape, contact, ContactKey::kFriction));
    // The penetration rows stand just before the friction rows, one per point.
    if (!answeredByImpulse) row->SetLoadRows(manifold.count + rowsBefore, manifold.count);
  };
  holdFriction(0, 0);
  if (furthest != 0) holdFriction(furthest, 1);
}

// The dynamic–static response, shared by static boxes and mesh triangles (fixed is the second body).
void RespondDynamicFixed(PhysicsObject& dynamic, PhysicsObject& fixed, std::uint32_t shape,
                         const Collision::ShapePair& pair, const Collision::ContactResult& result) {
  const PhysVector3& p = result.point;
  const PhysVector3& n = result.normal;
  const PhysVector3 velocity = PointVelocity(StateOf(dynamic), p);
  Record(dynamic, fixed, result, OnlyIfAlong(velocity, n));
  if (IsAsleep(dynamic)) return;

  const float closingSpeed = Dot(velocity, n);
  const bool violent = IsViolent(closingSpeed);
  if (violent) {
    const ImpulseFrame frame = FrameOf(dynamic, p, n);
    ApplyImpulse(dynamic, frame, n, ImpulseMagnitude(closingSpeed, frame, ImpulseFrame(), n));
    dynamic.Displace(n * result.depth * 0.1f);
  }
  HoldAtManifold(dynamic, fixed, shape, Collision::BuildContactManifold(pair, ResponseContact(result)),
                 violent);
}

// Calls respond(triangle, pair, result) for every triangle of mesh near body's box whose nearest
// point lies within body's bounding sphere and that touches body.
template <class Respond>
void ForEachTouchingTriangle(PhysicsObject& body, PhysicsObject& mesh, Respond respond) {
  Collision::ShapePair pair;
  if (!body.GetCollisionShape(pair.a)) return;
  std::vector<ContactTriangle> triangles;
  mesh.QueryTriangles(body.GetBoxCentre(), body.GetBoxHalfExtents(), triangles);
  const float radius = body.GetBoundingRadius();
  for (const ContactTriangle& triangle : triangles) {
    const PhysVector3 nearest = ClosestPointOnTriangle(body.GetBoundingCentre(), triangle);
    if (Length(nearest - body.GetBoundingCentre()) > radius) continue;
    pair.b.points = triangle.corners;
    pair.b.count = 3;
    pair.b.centre = (triangle.corners[0] + triangle.corners[1] + triangle.corners[2]) * 0.33333334f;
    Collision::ContactResult result;
    if (TestShapes(pair, result)) respond(triangle, pair, result);
  }
}

// Pushes the two bodies apart along n, the lighter one further: each moves 0.2 × depth scaled by
// the other's share of the mass ratio.
void PushApart(PhysicsObject& first, PhysicsObject& second, const Collision::ContactResult& result) {
  const float m1 = first.GetMass();
  const float m2 = second.GetMass();
  const float s = 1.0f / std::max(m1 / m2, m2 / m1);
  first.Displace(result.normal * result.depth * 0.2f * s * (m2 / m1));
  second.Displace(-(result.normal * result.depth * 0.2f * s * (m1 / m2)));
}

void PushAvatarOff(PhysicsObject& avatar, PhysicsObject& fixed, const Collision::ContactResult& result,
                   float share) {
  Record(avatar, fixed, result, OnlyIfAlong(avatar.GetLastVelocity(), result.normal));
  avatar.Displace(result.normal * result.depth * share);
  avatar.CancelVelocityAlong(result.normal);
}

}  // namespace

void DynamicDynamic(PhysicsObject& a, PhysicsObject& b) {
  if (a.IsLocked() || b.IsLocked() || !BoxesOverlap(a, b)) return;
  Collision::ShapePair pair;
  Collision::ContactResult result;
  if (!TestBodies(a, b, pair, result)) return;
  const PhysVector3& p = result.point;
  const PhysVector3& n = result.normal;
  const PhysVector3 velocityA = PointVelocity(StateOf(a), p);
  const PhysVector3 velocityB = PointVelocity(StateOf(b), p);
  Record(a, b, result, OnlyIfAlong(velocityB - velocityA, n));
  // A moving body touching a sleeping one has woken it before the pair tests.
  if (IsAsleep(a) || IsAsleep(b)) return;

  const float closingSpeed = Dot(velocityA - velocityB, n);
  const bool violent = IsViolent(closingSpeed);
  if (violent) {
    const ImpulseFrame frameA = FrameOf(a, p, n);
    const ImpulseFrame frameB = FrameOf(b, p, n);
    const float j = ImpulseMagnitude(closingSpeed, frameA, frameB, n);
    ApplyImpulse(a, frameA, n, j);
    ApplyImpulse(b, frameB, n, -j);
    const PhysVector3 push = n * result.depth * 0.05f;
    a.Displace(push);
    b.Displace(-push);
  }
  HoldAtManifold(a, b, 0, Collision::BuildContactManifold(pair, ResponseContact(result)), violent);
}

void DynamicStatic(PhysicsObject& dynamic, PhysicsObject& fixed) {
  if (dynamic.IsLocked() || !BoxesOverlap(dynamic, fixed)) return;
  Collision::ShapePair pair;
  Collision::ContactResult result;
  if (!TestBodies(dynamic, fixed, pair, result)) return;
  RespondDynamicFixed(dynamic, fixed, 0, pair, result);
}

void DynamicMesh(PhysicsObject& dynamic, PhysicsObject& mesh) {
  if (dynamic.IsLocked()) return;
  ForEachTouchingTriangle(dynamic, mesh,
                          [&](const ContactTriangle& triangle, const Collision::ShapePair& pair,
                              const Collision::ContactResult& result) {
                            // Triangle numbers from 1, so that no triangle shares a convex body's keys.
                            RespondDynamicFixed(dynamic, mesh, triangle.index + 1, pair, result);
                          });
}

void AvatarMesh(PhysicsObject& avatar, PhysicsObject& mesh) {
  ForEachTouchingTriangle(avatar, mesh,
                          [&](const ContactTriangle&, const Collision::ShapePair&,
                              const Collision::ContactResult& result) {
                            PushAvatarOff(avatar, mesh, result, 0.3f);
                          });
}

void AvatarDynamic(PhysicsObject& avatar, PhysicsObject& dynamic) {
  if (dynamic.IsLocked() || !BoxesOverlap(avatar, dynamic)) return;
  Collision::ShapePair pair;
  Collision::ContactResult result;
  if (!TestBodies(avatar, dynamic, pair, result)) return;
  const PhysVector3 relative = PointVelocity(StateOf(dynamic), result.point) - avatar.GetLastVelocity();
  Record(avatar, dynamic, result, OnlyIfAlong(relative, result.normal));
  PushApart(avatar, dynamic, result);
  // The dynamic body is the constraint's first body, so its normal runs from the dynamic body
  // towards the avatar: the contact normal itself. Its negation would pull the body into the avatar.
  new PenetrationConstraint(dynamic.GetSystem(), dynamic.GetInstanceId(), avatar.GetInstanceId(), result.point,
                            result.normal, result.depth);
}

void AvatarStatic(PhysicsObject& avatar, PhysicsObject& fixed) {
  if (!BoxesOverlap(avatar, fixed)) return;
  Collision::ShapePair pair;
  Collision::ContactResult result;
  if (!TestBodies(avatar, fixed, pair, result)) return;
  PushAvatarOff(avatar, fixed, result, 0.2f);
}

void AvatarAvatar(PhysicsObject& first, PhysicsObject& second) {
  if (!BoxesOverlap(first, second)) return;
  Collision::ShapePair pair;
  Collision::ContactResult result;
  if (!TestBodies(first, second, pair, result)) return;
  Record(first, second, result, OnlyIfAlong(second.GetLastVelocity() - first.GetLastVelocity(), result.normal));
  PushApart(first, second, result);
}

}  // namespace Nimbic::ContactHandlers
