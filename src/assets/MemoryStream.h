#pragma once
// A stream over bytes already in memory (an asset's bytes), bounded by their length: reads and
// writes stop at the end instead of running past it.
#include "assets/ChunkStream.h"

namespace Nimbic {

class MemoryStream final : public ChunkStream {
 public:
  // Read-only: Write moves nothing.
  MemoryStream(const void* data, std::size_t length);
  MemoryStream(void* data, std::size_t length);

  std::size_t Read(void* destination, std::size_t count) override;
  std::size_t Write(const void* source, std::size_t count) override;
  void Close() override;
  std::size_t Remaining() const override { return mRemaining; }
  const unsigned char* Lend(std::size_t count) override;

 private:
  // Null once closed.
  unsigned char* mCursor;
  std::size_t mRemaining;
  bool mWritable;
};

}  // namespace Nimbic
