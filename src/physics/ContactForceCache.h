#pragma once
// The multipliers the solver found for each contact row in the last step, by contact key. A
// resting contact needs nearly the same force step after step; starting the next solve from it
// lets a fixed number of rounds settle a long chain of bodies (a tower) that a solve from zero
// never reaches. Contacts that were not solved in the last step have nothing kept.
//
// An open-addressing hash table: every row of every step looks itself up once, so a search per
// lookup (and a sort per step) would cost as much as a round of the solve.
#include <cstdint>
#include <utility>
#include <vector>

#include "physics/ContactKey.h"

namespace Nimbic {

class ContactForceCache {
 public:
  // The multiplier kept for key, or 0.
  float Find(const ContactKey& key) const;
  // Replaces everything kept by these (key, multiplier) pairs. Where keys are equal (a feature mix
  // that collides) the first pair wins, so the choice follows the solve order on every run.
  // Leaves solved empty.
  void Replace(std::vector<std::pair<ContactKey, float>>& solved);
  std::size_t GetSize() const { return mSize; }
  // Appends to out every (key, multiplier) kept whose key keep(key) accepts.
  template <class Keep>
  void CopyWhere(Keep keep, std::vector<std::pair<ContactKey, float>>& out) const {
    for (const Slot& slot : mSlots) {
      if (slot.used && keep(slot.key)) out.emplace_back(slot.key, slot.multiplier);
    }
  }

 private:
  struct Slot {
    ContactKey key;
    float multiplier = 0.0f;
    bool used = false;
  };

  static std::uint32_t Hash(const ContactKey& key);

  // A power of two, at least twice the entries, so probes stay short.
  std::vector<Slot> mSlots;
  std::size_t mSize = 0;
};

}  // namespace Nimbic
