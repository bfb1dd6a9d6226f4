/*
 * Provides the one shared EmptyManager, made on first use.
 */
#include "engine/Manager.h"

namespace Nimbic {

EmptyManager& EmptyManager::Instance() {
  static EmptyManager instance;
  return instance;
}

}  // namespace Nimbic
