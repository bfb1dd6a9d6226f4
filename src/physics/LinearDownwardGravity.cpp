/*
 * Force (0, g × mass, 0); the sign of g chooses up or down.
 */
#include "physics/LinearDownwardGravity.h"

namespace Nimbic {

void LinearDownwardGravity::Compute(const ForceContext& context, PhysVector3& out) const {
  out = PhysVector3(0.0f, mG * context.mass, 0.0f);
}

}  // namespace Nimbic
