#pragma once
// The point of a triangle nearest to p (corners, edges and face regions tested in turn).
#include "physics/ContactTriangle.h"

namespace Nimbic {

PhysVector3 ClosestPointOnTriangle(const PhysVector3& p, const ContactTriangle& triangle);

}  // namespace Nimbic
