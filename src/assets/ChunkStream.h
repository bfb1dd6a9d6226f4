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
};

}  // namespace Nimbic
