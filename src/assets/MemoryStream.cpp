/*
 * Moves bytes between a caller's buffer and a fixed memory range through one cursor, which Read,
 * Write and Lend advance by exactly what they moved. Close nulls the cursor, so later calls move
 * nothing.
 */
#include "assets/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace Nimbic {

// A null data pointer makes an empty stream whatever the length; Write still refuses, because
// mWritable is false.
MemoryStream::MemoryStream(const void* data, std::size_t length)
    : mCursor(static_cast<unsigned char*>(const_cast<void*>(data))), mRemaining(data ? length : 0), mWritable(false) {}

MemoryStream::MemoryStream(void* data, std::size_t length)
    : mCursor(static_cast<unsigned char*>(data)), mRemaining(data ? length : 0), mWritable(true) {}

std::size_t MemoryStream::Read(void* destination, std::size_t count) {
  if (!mCursor || !destination) return 0;
  // Reads are clamped: with 10 bytes left, Read(buffer, 16) copies 10 and returns 10.
  const std::size_t moved = std::min(count, mRemaining);
  if (moved > 0) std::memcpy(destination, mCursor, moved);
  mCursor += moved;
  mRemaining -= moved;
  return moved;
}

std::size_t MemoryStream::Write(const void* source, std::size_t count) {
  if (!mCursor || !mWritable || !source) return 0;
  const std::size_t moved = std::min(count, mRemaining);
  if (moved > 0) std::memcpy(mCursor, source, moved);
  mCursor += moved;
  mRemaining -= moved;
  return moved;
}

const unsigned char* MemoryStream::Lend(std::size_t count) {
  // Unlike Read, lending is all or nothing, so the chunk reader can fall back to copying with the
  // cursor unchanged.
  if (!mCursor || count > mRemaining) return nullptr;
  const unsigned char* lent = mCursor;
  mCursor += count;
  mRemaining -= count;
  return lent;
}

void MemoryStream::Close() {
  mCursor = nullptr;
  mRemaining = 0;
}

}  // namespace Nimbic
