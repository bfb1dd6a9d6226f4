#pragma once
// Remembers which texts were already shown so that once-only messages appear once.
// Bounded: a message whose text changes every frame must not grow memory for the whole run.
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_set>

namespace Nimbic {

class OnceOnlyFilter {
 public:
  explicit OnceOnlyFilter(std::size_t capacity) : mCapacity(capacity) {}

  bool Contains(const std::string& text) const { return mTexts.count(text) != 0; }

  // Remembers text; the oldest text is forgotten once the capacity is reached.
  void Remember(const std::string& text);

  void Clear();
  std::size_t Size() const { return mTexts.size(); }

 private:
  std::size_t mCapacity;
  std::unordered_set<std::string> mTexts;
  std::deque<std::string> mOrder;
};

}  // namespace Nimbic
