#pragma once
// What a chunk handler reads from: a bounded view of one chunk's data. A read that does not fit
// in what is left consumes nothing and leaves its destination unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Nimbic {

class ChunkData {
 public:
  ChunkData(const unsigned char* data, std::size_t size) : mData(data), mSize(size) {}

  bool ReadBlock(void* destination, std::size_t count);

  template <class T>
  bool Read(T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "chunk values are plain bytes");
    return ReadBlock(&value, sizeof(T));
  }

  // count elements, all or none.
  template <class T>
  bool ReadArray(T* destination, std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T>, "chunk values are plain bytes");
    if (count > SIZE_MAX / sizeof(T)) return false;
    return ReadBlock(destination, count * sizeof(T));
  }

  // The next count bytes in place (valid while the chunk is), or null and nothing consumed
  // when they do not fit; lets a handler copy a large block once.
  const unsigned char* ReadInPlace(std::size_t count);

  // Bytes up to a zero byte (consumed, not stored) or the end of the chunk.
  std::string ReadString();

  const unsigned char* GetData() const { return mData; }
  std::size_t GetPosition() const { return mPosition; }
  std::size_t GetSize() const { return mSize; }
  std::size_t GetRemaining() const { return mSize - mPosition; }

 private:
  const unsigned char* mData;
  std::size_t mPosition = 0;
  std::size_t mSize;
};

}  // namespace Nimbic
