/*
 * Keeps remembered texts in a set for lookup and a deque for age, so the oldest text is evicted
 * first.
 */
#include "engine/OnceOnlyFilter.h"

namespace Nimbic {

void OnceOnlyFilter::Remember(const std::string& text) {
  // A capacity of zero remembers nothing, and a duplicate keeps its old age.
  if (mCapacity == 0 || !mTexts.insert(text).second) return;
  mOrder.push_back(text);
  if (mOrder.size() > mCapacity) {
    mTexts.erase(mOrder.front());
    mOrder.pop_front();
  }
}

void OnceOnlyFilter::Clear() {
  mTexts.clear();
  mOrder.clear();
}

}  // namespace Nimbic
