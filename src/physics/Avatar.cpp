/*
 * Builds the walking character's prism hull and steps it each frame. Update shifts the avatar by
 * the frame's move velocity, advances its own velocity under the system's global forces, lets a
 * downward ray lift it onto the ground, then re-places the hull. Move gathers the move velocity,
 * and EndFrame folds it into the last velocity and clears it, so it must be given again every
 * frame.
 */
#include "physics/Avatar.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "physics/BodyMath.h"
#include "physics/PhysicsSystem.h"
#include "physics/PhysicsTypeId.h"

namespace Nimbic {

namespace {

constexpr int kRingVertices = 11;
constexpr float kPi = 3.14159265358979f;

}  // namespace

Avatar::Avatar(PhysicsSystem& system, const PhysVector3& position, float height, float stepHeight, float radius,
               float mass)
    : HullBody(system, PhysicsTypeId<Avatar>()),
      mPosition(position),
      mHalfHeight(height * 0.5f),
      mMass(mass) {
  // Written as a negated test so that a NaN mass, for which every comparison is false, is refused
  // too.
  const bool refused = !(std::isfinite(mass) && mass > 0.0f) || !IsFinite(position) || !std::isfinite(height) ||
             !std::isfinite(stepHeight) || !std::isfinite(radius);
  if (refused) {
    Log(LogAlways, "Avatar refused: mass %g must be finite and positive, the other arguments finite.\n", mass);
    mMass = 1.0f;  // nothing may ever divide by the refused value
    // A finite position survives a refusal; otherwise the avatar starts at the origin.
    mPosition = IsFinite(position) ? position : PhysVector3();
    AdoptHull(ConvexHull(), true);
  } else {
    AdoptHull(MakeHull(height, stepHeight, radius), false);
  }
  PlaceHull();
  mBoundingRadius = GetHullInstance().RadiusAround(mPosition);
}

// Two rings of 11 (the last repeats the first) for the sides, the same rings again with the two
// cap centres for the ends: 46 vertices, 40 triangles.
ConvexHull Avatar::MakeHull(float height, float stepHeight, float radius) {
  // The prism spans height minus stepHeight and is centred stepHeight above the position: height 2
  // and stepHeight 0.4 give halfSpan 0.8, bottom -0.4 and top 1.2.
  const float halfSpan = (height - stepHeight) * 0.5f;
  const float bottom = stepHeight - halfSpan;
  const float top = stepHeight + halfSpan;
  std::vector<PhysVector3> vertices;
  for (int copy = 0; copy < 2; ++copy) {
    for (float y : {bottom, top}) {
      for (int i = 0; i < kRingVertices; ++i) {
        const float theta = static_cast<float>(i) * 0.1f * (-2.0f * kPi);
        vertices.emplace_back(std::sin(theta) * 0.5f * radius, y, std::cos(theta) * 0.5f * radius);
      }
    }
  }
  vertices.emplace_back(0.0f, top, 0.0f);
  vertices.emplace_back(0.0f, bottom, 0.0f);

  // The bases follow the push order: the side rings are at 0 and 11, the cap rings (the second
  // copy) at 22 and 33, and the centres at 44 and 45.
  const std::uint32_t sideBottom = 0, sideTop = kRingVertices, capBottom = 2 * kRingVertices,
                      capTop = 3 * kRingVertices, topCentre = 4 * kRingVertices, bottomCentre = topCentre + 1;
  const PhysVector3 inside(0.0f, stepHeight, 0.0f);
  std::vector<std::uint32_t> triangles;
  // Wound so each normal points away from the inside.
  const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const PhysVector3 normal = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // For a convex prism, the centroid minus the prism's centre (0, stepHeight, 0) points outward,
    // so a normal facing against it means b and c must swap.
    const PhysVector3 outward = (vertices[a] + vertices[b] + vertices[c]) * (1.0f / 3.0f) - inside;
    if (Dot(normal, outward) < 0.0f) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  };
  for (std::uint32_t i = 0; i + 1 < kRingVertices; ++i) {
    add(sideBottom + i, sideBottom + i + 1, sideTop + i + 1);
    add(sideBottom + i, sideTop + i + 1, sideTop + i);
  }
  // The cap fans use the second copy of the rings, so the caps share no vertex with the sides.
  for (std::uint32_t i = 0; i + 1 < kRingVertices; ++i) add(topCentre, capTop + i, capTop + i + 1);
  for (std::uint32_t i = 0; i + 1 < kRingVertices; ++i) add(bottomCentre, capBottom + i, capBottom + i + 1);
  return ConvexHull(std::move(vertices), std::move(triangles));
}

void Avatar::GetState(BodyState& out) const {
  out = BodyState();
  out.position = mPosition;
  out.velocity = mVelocity;
}

void Avatar::Update(float dt) {
  if (IsRefused()) return;
  // The move velocity shifts the position without entering mVelocity, so it never accumulates
  // across frames.
  mPosition += mMoveVelocity * dt;

  BodyState state;
  GetState(state);
  ForceContext context;
  context.time = 0.0f;
  context.mass = mMass;
  context.state = &state;
  const PhysVector3 force = GetSystem().GetGlobalForces().EvaluateForce(context);
  // mMass is either 1 or a checked positive number, so the division is defined; the updated
  // velocity then moves the position.
  mVelocity += force * (1.0f / mMass) * dt;
  mPosition += mVelocity * dt;
  if (mOnGround) mVelocity *= 0.95f;

  ProbeGround();
  // With down as (0, -1, 0), this means an upward speed above 0.001, which clears a flag the probe
  // may just have set.
  if (Dot(mDown, mVelocity) < -0.001f) mOnGround = false;  // moving up
  PlaceHull();
}

// The ray starts inside the avatar's own hull, which can never report an entry ahead of it; the
// avatar itself is skipped.
void Avatar::ProbeGround() {
  const RayQuery ground = GetSystem().ShootRayIgnoreID(mPosition, mDown, GetInstanceId());
  if (!ground.collided) return;
  // A hit within half the height means the avatar has sunk: half height 1 and distance 0.7 raise
  // it by 0.3, and its velocity along down is removed.
  if (ground.distance <= mHalfHeight) {
    mPosition -= mDown * (mHalfHeight - ground.distance);
    mOnGround = true;
    SetVelocityInDirection(PhysVector3(), mDown);
  } else {
    // Up to 1.2 half heights it counts as standing without being moved; a miss returns early and
    // keeps the previous flag.
    mOnGround = ground.distance <= mHalfHeight * 1.2f;
  }
}

void Avatar::PlaceHull() {
  // Always the identity rotation: the heading turns only GetWorldMatrix, never the hull.
  GetHullInstance().Place(RigidTransform(PhysMatrix4::Identity(), mPosition));
  GetHullInstance().ComputeBox(mBoxCentre, mBoxHalfExtents);
  mBoundingCentre = mPosition;
}

void Avatar::EndFrame() {
  mLastVelocity = mVelocity + mMoveVelocity;
  mMoveVelocity = PhysVector3();
}

void Avatar::Displace(const PhysVector3& offset) {
  if (!IsFinite(offset)) {
    Log(LogOnce, "Avatar.Displace ignored a non-finite offset.\n");
    return;
  }
  mPosition += offset;
}

void Avatar::SetMaxMoveSpeed(float speed) {
  if (std::isnan(speed)) {
    Log(LogOnce, "Avatar.SetMaxMoveSpeed ignored NaN.\n");
    return;
  }
  mMaxMoveSpeed = speed < 0.0f ? 0.0f : speed;
}

void Avatar::Move(const PhysVector3& velocity) {
  if (!IsFinite(velocity)) return;
  // Calls within one frame add up before the limit applies: with limit 5, Move(3, 0, 4) twice
  // gives (6, 0, 8), length 10, which is scaled by 0.5 to (3, 0, 4).
  mMoveVelocity += velocity;
  const float speed = Length(mMoveVelocity);
  if (speed > mMaxMoveSpeed) mMoveVelocity *= mMaxMoveSpeed / speed;
}

void Avatar::SetVelocityInDirection(const PhysVector3& velocity, const PhysVector3& direction) {
  const float length = Length(direction);
  if (!IsFinite(velocity) || !(length > 0.0f) || !std::isfinite(length)) {
    Log(LogOnce, "Avatar.SetVelocityInDirection ignored a zero or non-finite direction or velocity.\n");
    return;
  }
  const PhysVector3 n = direction * (1.0f / length);
  const float along = Dot(mVelocity, n);
  // All of velocity is added, not just its part along n: mVelocity (1, -4, 0) with direction (0,
  // -2, 0) gives along 4 and a result of (1, 0, 0) plus velocity.
  mVelocity = mVelocity + velocity - n * along;
}

void Avatar::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Log(LogOnce, "Avatar.SetRotation ignored a non-finite heading.\n");
    return;
  }
  mRotation = degrees;
}

void Avatar::SetPosition(const PhysVector3& position) {
  if (!IsFinite(position)) {
    Log(LogOnce, "Avatar.SetPosition ignored a non-finite position.\n");
    return;
  }
  mPosition = position;
}

void Avatar::SetVelocity(const PhysVector3& velocity) {
  if (!IsFinite(velocity)) {
    Log(LogOnce, "Avatar.SetVelocity ignored a non-finite velocity.\n");
    return;
  }
  mVelocity = velocity;
}

PhysMatrix4 Avatar::GetWorldMatrix() const {
  const float angle = mRotation * (-kPi / 180.0f);
  const float s = std::sin(angle * 0.5f);
  // A half-angle quaternion about the down axis by the negated heading: 90 degrees gives (0.707,
  // 0, 0.707, 0).
  const PhysQuaternion turn(std::cos(angle * 0.5f), mDown.x * s, mDown.y * s, mDown.z * s);
  return RigidTransform(PhysMatrix4::FromQuaternion(turn), mPosition);
}

}  // namespace Nimbic
