#pragma once
// Reads a flat sequence of chunks (a 48-byte header holding a 32-bit type and a data size, then
// the data) from a stream, and hands each chunk's data to the handler registered for its type.
// The format's owner checks its own file header and says how many chunks follow.
#include <cstdint>
#include <map>
#include <memory>

#include "assets/ChunkData.h"
#include "assets/ChunkStream.h"

namespace Nimbic {

// What a chunk handler builds; the reader owns it until the next chunk is read.
class ChunkObject {
 public:
  virtual ~ChunkObject() = default;
};

using ChunkHandler = std::unique_ptr<ChunkObject> (*)(ChunkData& chunk, void* context);

// Four-character chunk codes keep their first character in the most significant byte.
constexpr std::uint32_t FourCharacterCode(const char (&code)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

class ChunkReader {
 public:
  static constexpr std::size_t kHeaderSize = 48;

  explicit ChunkReader(ChunkStream& stream) : mStream(stream) {}
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  // The first handler registered for a type stays.
  void Register(std::uint32_t type, ChunkHandler handler) { mHandlers.emplace(type, handler); }
  void SetContext(void* context) { mContext = context; }
  void SetRemainingCount(std::uint32_t count) { mRemaining = count; }
  std::uint32_t GetRemainingCount() const { return mRemaining; }

  // Reads one chunk and returns its handler's result, owned by the reader until the next call;
  // null for an unknown type, a handler that built nothing, or a chunk cut short.
  ChunkObject* Next();

 private:
  // Consumes what is left of a chunk that claims more bytes than the stream holds.
  void DiscardRest();

  std::unique_ptr<ChunkObject> mResult;
  ChunkStream& mStream;
  void* mContext = nullptr;
  std::uint32_t mRemaining = 0;
  std::map<std::uint32_t, ChunkHandler> mHandlers;
};

}  // namespace Nimbic
