/*
 * Ids count up from 0 in the order classes first ask.
 */
#include "physics/PhysicsTypeId.h"

namespace Nimbic {

int NextPhysicsTypeId() {
  static int counter = 0;
  return counter++;
}

}  // namespace Nimbic
