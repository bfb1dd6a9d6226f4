/*
 * Registers each constraint with its system on construction, and builds its row from the current
 * states of both bodies.
 */
#include "physics/Constraint.h"

#include "physics/PhysicsObject.h"
#include "physics/PhysicsSystem.h"

namespace Nimbic {

Constraint::Constraint(PhysicsSystem& system, std::int32_t bodyA, std::int32_t bodyB, bool temporary)
    : mBodyA(bodyA), mBodyB(bodyB), mTemporary(temporary), mSystem(&system) {
  system.AddConstraint(this);
}

void Constraint::BuildRow(JacobianRow& out) const {
  BodyState a, b;
  mSystem->GetConstrainable(mBodyA)->GetState(a);
  mSystem->GetConstrainable(mBodyB)->GetState(b);
  // Defers to the frame-based overload that the solver calls with precomputed frames.
  BuildRow(BodyFrame::Of(a), BodyFrame::Of(b), out);
}

}  // namespace Nimbic
