/*
 * Open addressing with linear probing over a power-of-two slot array. Replace rebuilds the table
 * from scratch, and Find probes from the key's hash until it meets the key or an empty slot.
 */
#include "physics/ContactForceCache.h"

namespace Nimbic {

std::uint32_t ContactForceCache::Hash(const ContactKey& key) {
  std::uint32_t hash = 0x811C9DC5u;
  for (std::uint32_t part : {static_cast<std::uint32_t>(key.first), static_cast<std::uint32_t>(key.second),
                             key.feature, key.row}) {
    // Each field is mixed in by xor and multiply. The shift-xor folds high bits down, since only
    // the low bits survive the mask.
    hash = (hash ^ part) * 0x01000193u;
    hash ^= hash >> 15;
  }
  return hash;
}

float ContactForceCache::Find(const ContactKey& key) const {
  if (mSlots.empty()) return 0.0f;
  const std::size_t mask = mSlots.size() - 1;
  for (std::size_t k = Hash(key) & mask;; k = (k + 1) & mask) {
    const Slot& slot = mSlots[k];
    // An empty slot ends the chain because nothing is removed between rebuilds. At most half the
    // slots are used, so the loop always finds one.
    if (!slot.used) return 0.0f;
    if (slot.key == key) return slot.multiplier;
  }
}

void ContactForceCache::Replace(std::vector<std::pair<ContactKey, float>>& solved) {
  std::size_t capacity = 16;
  while (capacity < 2 * solved.size()) capacity *= 2;
  mSlots.assign(capacity, Slot());
  mSize = 0;
  const std::size_t mask = capacity - 1;
  for (const auto& [key, multiplier] : solved) {
    for (std::size_t k = Hash(key) & mask;; k = (k + 1) & mask) {
      Slot& slot = mSlots[k];
      // A duplicate key keeps the earlier multiplier.
      if (slot.used && slot.key == key) break;
      if (!slot.used) {
        slot = {key, multiplier, true};
        ++mSize;
        break;
      }
    }
  }
  solved.clear();
}

}  // namespace Nimbic
