#include "assets/ChunkReader.h"

#include <vector>

namespace Nimbic {
namespace {

std::uint32_t LittleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

ChunkObject* ChunkReader::Next() {
  mResult.reset();
  if (mRemaining == 0) return nullptr;
  --mRemaining;
  unsigned char header[kHeaderSize];
  if (mStream.Read(header, kHeaderSize) != kHeaderSize) return nullptr;
  const std::uint32_t type = LittleEndian32(header);
  const std::uint32_t size = LittleEndian32(header + 4);
  // The size comes from the file: check it against what is there before allocating it.
  if (size > mStream.Remaining()) {
    DiscardRest();
    return nullptr;
  }
  // Bytes already in memory are read where they are; others are copied out of the stream.
  std::vector<unsigned char> copy;
  const unsigned char* data = mStream.Lend(size);
  if (!data) {
    copy.resize(size);
    if (mStream.Read(copy.data(), size) != size) return nullptr;
    data = copy.data();
  }
  const auto handler = mHandlers.find(type);
  if (handler == mHandlers.end()) return nullptr;
  ChunkData chunk(data, size);
  mResult = handler->second(chunk, mContext);
  return mResult.get();
}

void ChunkReader::DiscardRest() {
  unsigned char scratch[4096];
  while (mStream.Remaining() > 0 && mStream.Read(scratch, sizeof scratch) > 0) {
  }
}

}  // namespace Nimbic
