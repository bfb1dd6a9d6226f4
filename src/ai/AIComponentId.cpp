/*
 * Returns 1, 2, 3 and onward from one function-local counter.
 */
#include "ai/AIComponentId.h"

namespace Nimbic {

int NextAIComponentId() {
  static int counter = 0;
  return ++counter;
}

}  // namespace Nimbic
