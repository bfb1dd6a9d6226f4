/*
 * Reads fixed-size values, in-place blocks and zero-terminated strings from a chunk, advancing one
 * position.
 */
#include "assets/ChunkData.h"

#include <cstring>

namespace Nimbic {

bool ChunkData::ReadBlock(void* destination, std::size_t count) {
  // A failed read consumes nothing, and a null destination is refused only when bytes would be
  // copied, so a zero-byte read succeeds.
  if (count > GetRemaining() || (count > 0 && !destination)) return false;
  if (count > 0) std::memcpy(destination, mData + mPosition, count);
  mPosition += count;
  return true;
}

const unsigned char* ChunkData::ReadInPlace(std::size_t count) {
  if (count > GetRemaining()) return nullptr;
  const unsigned char* at = mData + mPosition;
  mPosition += count;
  return at;
}

std::string ChunkData::ReadString() {
  std::string text;
  // Without a zero byte, the rest of the chunk is returned and the position ends at mSize.
  while (mPosition < mSize) {
    const char c = static_cast<char>(mData[mPosition++]);
    if (c == '\0') break;
    text += c;
  }
  return text;
}

}  // namespace Nimbic
