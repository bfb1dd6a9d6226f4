#pragma once
// The byte vector an asset file is read into. Its allocator leaves new bytes uninitialized: a load
// overwrites every byte it keeps, and zero-filling a large file first would cost a whole extra
// pass over its memory.
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Nimbic {

template <class T>
struct UninitializedAllocator : std::allocator<T> {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <class U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... A>
  void construct(U* place, A&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<A>(args)...);
  }
};

using AssetBytes = std::vector<unsigned char, UninitializedAllocator<unsigned char>>;

}  // namespace Nimbic
