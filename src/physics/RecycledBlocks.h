#pragma once
// For a final class whose objects are made and destroyed by the thousand on every step (the contact
// rows): a freed object's memory waits for the next one made on the same thread instead of going
// back to the general allocator. The blocks a thread kept are released when it ends. Derive
// Object from RecycledBlocks<Object>.
#include <cstddef>
#include <new>
#include <vector>

namespace Nimbic {

template <class Object>
class RecycledBlocks {
 public:
  static void* operator new(std::size_t size) {
    std::vector<void*>& blocks = Kept().blocks;
    if (blocks.empty()) return ::operator new(size);
    void* block = blocks.back();
    blocks.pop_back();
    return block;
  }

  static void operator delete(void* block) noexcept {
    if (block == nullptr) return;
    // Keeping it needs room; without room it goes back to the allocator.
    try {
      Kept().blocks.push_back(block);
    } catch (const std::bad_alloc&) {
      ::operator delete(block);
    }
  }

 private:
  struct Store {
    std::vector<void*> blocks;
    ~Store() {
      for (void* block : blocks) ::operator delete(block);
    }
  };

  static Store& Kept() {
    thread_local Store store;
    return store;
  }
};

}  // namespace Nimbic
