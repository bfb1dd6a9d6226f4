/*
 * Numbers component type names in order of first Add, from 0 upward, one index per distinct name.
 */
#include "engine/ComponentTypeRegistry.h"

namespace Nimbic {

ComponentTypeRegistry& ComponentTypeRegistry::Instance() {
  static ComponentTypeRegistry registry;
  return registry;
}

unsigned ComponentTypeRegistry::Add(const std::string& name) {
  // try_emplace leaves an existing entry alone, so a repeated name returns its first index and the
  // counter stays put.
  auto [entry, added] = mIndices.try_emplace(name, mNextIndex);
  if (added) ++mNextIndex;
  return entry->second;
}

std::optional<unsigned> ComponentTypeRegistry::Find(std::string_view name) const {
  auto found = mIndices.find(name);
  if (found == mIndices.end()) return std::nullopt;
  return found->second;
}

}  // namespace Nimbic
