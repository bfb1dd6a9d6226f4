#pragma once
// The Jacobian of a contact row acting along direction at point: body A is pushed along −direction
// and body B along +direction, each also turned by the lever from its position to the point.
// Penetration and friction rows differ only in their direction, bias and bounds.
#include "physics/BodyFrame.h"
#include "physics/JacobianRow.h"

namespace Nimbic {

void FillContactJacobian(const BodyFrame& a, const BodyFrame& b, const PhysVector3& point,
                         const PhysVector3& direction, JacobianRow& out);

}  // namespace Nimbic
