/*
 * These tests build chunk files byte by byte, read them through a MemoryStream with ChunkReader
 * and check what the handlers registered per type see and return. Each chunk is a little-endian
 * type code, a little-endian data size, 40 filler bytes and the data. Drain sets the handler, the
 * context and a chunk count, then calls Next until the count reaches zero, recording each result's
 * text or "-" for null. Once the reader is gone, Drain checks that every non-null result has been
 * deleted. Separate tests cover ChunkData's bounded reads and MemoryStream's bounds and close.
 */
#include "assets/ChunkReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/MemoryStream.h"

namespace Nimbic {
namespace {

// ReadsTypeCodes... below expects this code to match the bytes 'H','S','E','M' read little-endian,
// so the first character is the most significant byte.
constexpr std::uint32_t kMesh = FourCharacterCode("MESH");
constexpr std::uint32_t kBone = FourCharacterCode("BONE");

void PutLittleEndian32(std::vector<unsigned char>& out, std::uint32_t value) {
  // Writes the lowest byte first; for example, 2 becomes 02 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// A chunk as a file holds it: type, data size, 40 uninterpreted bytes, the data.
void AppendChunk(std::vector<unsigned char>& out, std::uint32_t type, const std::string& data,
                 std::uint32_t claimedSize) {
  PutLittleEndian32(out, type);
  // claimedSize may differ from data.size(), which is how the malformed inputs below are made.
  PutLittleEndian32(out, claimedSize);
  // Filler the reader has to step over; a reader that interpreted or skipped the wrong number of
  // these bytes would misread every later header.
  out.insert(out.end(), 40, 0xEE);
  out.insert(out.end(), data.begin(), data.end());
}
void AppendChunk(std::vector<unsigned char>& out, std::uint32_t type, const std::string& data) {
  AppendChunk(out, type, data, static_cast<std::uint32_t>(data.size()));
}

// What a handler saw, and how many results the reader has deleted.
struct Seen {
  std::vector<std::string> chunks;
  int deleted = 0;
};

struct Result final : ChunkObject {
  Result(Seen& seen, std::string text) : seen(seen), text(std::move(text)) {}
  // Counting destructor runs lets Drain tell whether the reader deleted each result it returned;
  // the Seen must outlive the result.
  ~Result() override { ++seen.deleted; }
  Seen& seen;
  std::string text;
};

std::unique_ptr<ChunkObject> RecordWholeChunk(ChunkData& chunk, void* context) {
  auto& seen = *static_cast<Seen*>(context);
  std::string text(chunk.GetSize(), '\0');
  // The empty chunk skips ReadBlock, so no zero-length read is ever asked of the chunk.
  if (!text.empty()) chunk.ReadBlock(text.data(), text.size());
  seen.chunks.push_back(text);
  return std::make_unique<Result>(seen, text);
}

// A handler whose null result the reader must accept and pass on as a null Next.
std::unique_ptr<ChunkObject> NothingBuilt(ChunkData&, void*) { return nullptr; }

struct Outcome {
  std::vector<std::string> results;  // "-" for a null result
  std::vector<std::string> handled;
};

Outcome Drain(const std::vector<unsigned char>& bytes, std::uint32_t count) {
  MemoryStream stream(bytes.data(), bytes.size());
  // Declared before the reader's block so that results deleted when the reader is destroyed can
  // still update it.
  Seen seen;
  Outcome outcome;
  {
    ChunkReader reader(stream);
    reader.Register(kMesh, RecordWholeChunk);
    reader.SetContext(&seen);
    reader.SetRemainingCount(count);
    // This loop ends only because a null Next, even on bad input, still uses up one of the count.
    while (reader.GetRemainingCount() != 0) {
      ChunkObject* result = reader.Next();
      // Only RecordWholeChunk is registered here, so every non-null result is a Result.
      outcome.results.push_back(result ? static_cast<Result*>(result)->text : "-");
    }
    EXPECT_EQ(reader.Next(), nullptr) << "a drained reader yields nothing";
  }
  int made = 0;
  // An empty-data chunk yields "" rather than "-", so it counts as made.
  for (const std::string& r : outcome.results) made += r != "-";
  EXPECT_EQ(seen.deleted, made) << "every result is deleted by the reader";
  outcome.handled = seen.chunks;
  return outcome;
}

TEST(ChunkReaderTest, ReadsAFlatSequenceAndSkipsUnknownTypes) {
  std::vector<unsigned char> bytes;
  AppendChunk(bytes, kMesh, "first");
  // BONE has no handler, so it yields null, and its data must be skipped so that the next header
  // lines up.
  AppendChunk(bytes, kBone, "unknown type");
  AppendChunk(bytes, kMesh, "");
  AppendChunk(bytes, kMesh, "last");
  const Outcome outcome = Drain(bytes, 4);
  EXPECT_EQ(outcome.results, (std::vector<std::string>{"first", "-", "", "last"}));
  EXPECT_EQ(outcome.handled, (std::vector<std::string>{"first", "", "last"}));
}

TEST(ChunkReaderTest, TypeCodesAreReadLittleEndianWithTheFirstCharacterMostSignificant) {
  std::vector<unsigned char> bytes = {'H', 'S', 'E', 'M', 2, 0, 0, 0};
  bytes.insert(bytes.end(), 40, 0);
  bytes.push_back('o');
  bytes.push_back('k');
  EXPECT_EQ(Drain(bytes, 1).results, (std::vector<std::string>{"ok"}));
}

TEST(ChunkReaderTest, TruncatedAndOversizedInputsYieldNullAndUseUpTheCount) {
  std::vector<unsigned char> twoChunks;
  AppendChunk(twoChunks, kMesh, "one");
  AppendChunk(twoChunks, kMesh, "two");

  std::vector<unsigned char> cutHeader = twoChunks;
  // Each chunk is 48 header bytes plus 3 data bytes, so the input is 102 bytes. Cutting 13 leaves
  // 89, which ends 38 bytes into the second chunk's 48-byte header.
  cutHeader.resize(twoChunks.size() - 3 - 10);

  std::vector<unsigned char> cutData = twoChunks;
  cutData.pop_back();

  std::vector<unsigned char> hugeClaim;
  // The first chunk claims 0xFFFFFFFF bytes, so the second chunk is never found and both Nexts are
  // null.
  AppendChunk(hugeClaim, kMesh, "tiny", 0xFFFFFFFFu);
  AppendChunk(hugeClaim, kMesh, "never reached");

  std::vector<unsigned char> claimOneTooMany;
  AppendChunk(claimOneTooMany, kMesh, "abc", 4);

  struct Case {
    const char* name;
    const std::vector<unsigned char>* bytes;
    std::uint32_t count;
    std::vector<std::string> results;
  };
  const std::vector<Case> cases = {
      {"count beyond the chunks present", &twoChunks, 3, {"one", "two", "-"}},
      {"header cut short", &cutHeader, 3, {"one", "-", "-"}},
      {"data cut short", &cutData, 2, {"one", "-"}},
      {"size far beyond the input", &hugeClaim, 2, {"-", "-"}},
      {"size one past the input", &claimOneTooMany, 1, {"-"}},
      {"empty input", &cutHeader, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Drain(*c.bytes, c.count).results, c.results);
  }
}

// Registering MESH twice keeps RecordWholeChunk, and the BONE handler's null result is still
// returned.
TEST(ChunkReaderTest, TheFirstHandlerForATypeStaysAndANullResultIsAllowed) {
  std::vector<unsigned char> bytes;
  AppendChunk(bytes, kBone, "bone");
  AppendChunk(bytes, kMesh, "mesh");
  MemoryStream stream(bytes.data(), bytes.size());
  Seen seen;
  ChunkReader reader(stream);
  reader.Register(kMesh, RecordWholeChunk);
  reader.Register(kMesh, NothingBuilt);
  reader.Register(kBone, NothingBuilt);
  reader.SetContext(&seen);
  reader.SetRemainingCount(2);
  // Seen is declared before the reader, so results the reader still owns are deleted while Seen is
  // alive.
  EXPECT_EQ(reader.Next(), nullptr);
  ASSERT_NE(reader.Next(), nullptr);
  EXPECT_EQ(seen.chunks, (std::vector<std::string>{"mesh"}));
}

TEST(ChunkDataTest, ReadsThatDoNotFitConsumeNothing) {
  const unsigned char bytes[] = {1, 0, 0, 0, 'h', 'i', 0, 'x', 'y', 7, 9};
  // The bytes read as: 1 as a little-endian uint32, "hi" with its terminator (position 4+3 = 7),
  // then 'x', 'y', 7, 9.
  ChunkData chunk(bytes, sizeof bytes);
  std::uint32_t value = 0;
  ASSERT_TRUE(chunk.Read(value));
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(chunk.ReadString(), "hi");
  EXPECT_EQ(chunk.GetPosition(), 7u);

  std::uint16_t pair[3] = {0xAAAA, 0xAAAA, 0xAAAA};
  // Three uint16 values need 6 bytes, but only 4 remain, so the read fails and leaves both pair
  // and the position unchanged.
  EXPECT_FALSE(chunk.ReadArray(pair, 3));
  // (SIZE_MAX / 2 + 1) * 2 wraps to 0 in size_t, which would pass a plain size check if the
  // multiplication were not guarded.
  EXPECT_FALSE(chunk.ReadArray(pair, SIZE_MAX / 2 + 1)) << "an element count whose byte size overflows";
  EXPECT_EQ(pair[0], 0xAAAA);
  ASSERT_TRUE(chunk.ReadArray(pair, 1));
  // Two bytes read little-endian give 'x' as the low byte and 'y' as the high byte.
  EXPECT_EQ(pair[0], 'x' | 'y' << 8);

  value = 0x12345678;
  EXPECT_FALSE(chunk.Read(value)) << "4 bytes from a chunk with 2 left";
  EXPECT_EQ(value, 0x12345678u);
  EXPECT_EQ(chunk.GetRemaining(), 2u);
  EXPECT_EQ(chunk.ReadString(), "\x07\x09") << "a string without terminator ends with the chunk";
  EXPECT_EQ(chunk.ReadString(), "");
  EXPECT_EQ(chunk.GetRemaining(), 0u);
}

TEST(MemoryStreamTest, NeverMovesBytesPastTheEndOrAfterClose) {
  const std::string source = "abcdef";
  MemoryStream reader(source.data(), source.size());
  char buffer[8] = {};
  // buffer starts zeroed, so after 4 + 2 bytes it is still a terminated "abcdef".
  EXPECT_EQ(reader.Read(buffer, 4), 4u);
  EXPECT_EQ(reader.Read(buffer + 4, 4), 2u);
  EXPECT_EQ(std::string(buffer), "abcdef");
  EXPECT_EQ(reader.Read(buffer, 1), 0u);
  EXPECT_EQ(reader.Write("z", 1), 0u) << "a stream over read-only bytes does not write";

  char target[4] = {'.', '.', '.', '.'};
  // A stream over a writable void* accepts writes, unlike the one over const bytes above. Its size
  // of 3 cuts the 5-byte write short and leaves target[3] untouched.
  MemoryStream writer(static_cast<void*>(target), 3);
  EXPECT_EQ(writer.Write("12345", 5), 3u);
  EXPECT_EQ(std::string(target, 4), "123.");

  MemoryStream closed(source.data(), source.size());
  closed.Close();
  EXPECT_EQ(closed.Read(buffer, 1), 0u);
  EXPECT_EQ(closed.Remaining(), 0u);
}

}  // namespace
}  // namespace Nimbic
