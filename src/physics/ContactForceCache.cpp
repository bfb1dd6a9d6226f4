#include "physics/ContactForceCache.h"

#include <algorithm>

namespace Nimbic {

float ContactForceCache::Find(const ContactKey& key) const {
  const auto found = std::lower_bound(mEntries.begin(), mEntries.end(), key,
                                      [](const std::pair<ContactKey, float>& entry, const ContactKey& wanted) {
                                        return entry.first < wanted;
                                      });
  return found != mEntries.end() && found->first == key ? found->second : 0.0f;
}

void ContactForceCache::Replace(std::vector<std::pair<ContactKey, float>>& solved) {
  // Equal keys (a feature mix that collides) keep their solve order, so the choice is the same
  // on every run.
  std::stable_sort(solved.begin(), solved.end(),
                   [](const auto& l, const auto& r) { return l.first < r.first; });
  mEntries.swap(solved);
  solved.clear();
}

}  // namespace Nimbic
