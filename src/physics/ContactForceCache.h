#pragma once
// The multipliers the solver found for each contact row in the last step, by contact key. A
// resting contact needs nearly the same force step after step; starting the next solve from it
// lets a fixed number of rounds settle a long chain of bodies (a tower) that a solve from zero
// never reaches. Contacts that were not solved in the last step have nothing kept.
#include <utility>
#include <vector>

#include "physics/ContactKey.h"

namespace Nimbic {

class ContactForceCache {
 public:
  // The multiplier kept for key, or 0.
  float Find(const ContactKey& key) const;
  // Replaces everything kept by these (key, multiplier) pairs, in any order.
  void Replace(std::vector<std::pair<ContactKey, float>>& solved);
  std::size_t GetSize() const { return mEntries.size(); }

 private:
  // Sorted by key.
  std::vector<std::pair<ContactKey, float>> mEntries;
};

}  // namespace Nimbic
