// Feeds arbitrary bytes to the chunk reader the way a model loader does: a chunk count from the
// input, then handlers that read scalars, strings and arrays from each chunk.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "assets/ChunkReader.h"
#include "assets/MemoryStream.h"

namespace {

using Nimbic::ChunkData;
using Nimbic::ChunkObject;

// The object the MESH handler returns: the chunk's leading string and the float array that follows
// it.
struct Parsed final : ChunkObject {
  std::string name;
  std::vector<float> values;
};

// Reads a string, then a 32-bit element count, and fills the array only when the count fits in
// what the chunk still holds. A count of 0xFFFFFFFF in a 40-byte chunk fails the check, because 40
// / 4 is 10, so no huge vector is ever allocated. Either way, the number of floats kept is added
// to the size_t behind context.
std::unique_ptr<ChunkObject> ReadNamedArray(ChunkData& chunk, void* context) {
  auto parsed = std::make_unique<Parsed>();
  parsed->name = chunk.ReadString();
  std::uint32_t count = 0;
  if (chunk.Read(count) && count <= chunk.GetRemaining() / sizeof(float)) {
    parsed->values.resize(count);
    chunk.ReadArray(parsed->values.data(), count);
  }
  *static_cast<std::size_t*>(context) += parsed->values.size();
  return parsed;
}

// Reads doubles until one no longer fits, then tries a uint16, and stops once neither can be read.
// It then copies at most 64 of the remaining bytes, so the copy never overruns rest.
std::unique_ptr<ChunkObject> ReadScalars(ChunkData& chunk, void*) {
  double d = 0;
  std::uint16_t s = 0;
  while (chunk.Read(d) || chunk.Read(s)) {
  }
  unsigned char rest[64];
  chunk.ReadBlock(rest, chunk.GetRemaining() < sizeof rest ? chunk.GetRemaining() : sizeof rest);
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes are a little-endian chunk count: 0x03 then 0x01 asks for 259 chunks. The
  // chunk stream starts after them.
  if (size < 2) return 0;
  Nimbic::MemoryStream stream(data + 2, size - 2);
  std::size_t total = 0;
  Nimbic::ChunkReader reader(stream);
  reader.Register(Nimbic::FourCharacterCode("MESH"), ReadNamedArray);
  reader.Register(Nimbic::FourCharacterCode("BONE"), ReadScalars);
  reader.SetContext(&total);
  // The loop below ends only when the reader's count reaches 0.
  reader.SetRemainingCount(static_cast<std::uint32_t>(data[0] | data[1] << 8));
  while (reader.GetRemainingCount() != 0) reader.Next();
  return 0;
}
