#pragma once
// The byte stream the chunk reader pulls from.
#include <cstddef>

namespace Nimbic {

class ChunkStream {
 public:
  virtual ~ChunkStream() = default;
  // Both return the bytes actually moved, which may be fewer than asked for.
  virtual std::size_t Read(void* destination, std::size_t count) = 0;
  virtual std::size_t Write(const void* source, std::size_t count) = 0;
  virtual void Close() = 0;
  // Bytes that a Read can still deliver; lets a reader reject a size before allocating it.
  virtual std::size_t Remaining() const = 0;
  // The next count bytes in place, consumed as a Read would consume them, for a stream whose
  // bytes stay put while it lives; null (nothing consumed) when it cannot lend them and the
  // reader must copy.
  virtual const unsigned char* Lend(std::size_t count) {
    (void)count;
    return nullptr;
  }
};

}  // namespace Nimbic
