/*
 * Reads back the records SimulationRecorder writes: a tag byte and a six-byte peer, and for a
 * packet a four-byte little-endian size followed by that many bytes. Next keeps reading until it
 * has a record it can use, and any short read closes the file.
 */
#include "networking/SimulationPlayer.h"

#include <cstring>

#include "networking/DatagramHeader.h"

namespace Nimbic {

void SimulationPlayer::Open(const char* path) {
  mFile.reset(path ? std::fopen(path, "rb") : nullptr);
}

bool SimulationPlayer::ReadExactly(void* out, std::size_t size) {
  return std::fread(out, 1, size, mFile.get()) == size;
}

bool SimulationPlayer::ReadPeer(PeerAddress& peer) {
  std::uint8_t bytes[6];
  if (!ReadExactly(bytes, sizeof bytes)) return false;
  std::memcpy(&peer.address, bytes, 4);
  // The port is rebuilt from two little-endian bytes; bytes 0x87 and 0x69 give 0x6987, which is
  // 27015.
  peer.port = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
  return true;
}

SimulationRecord SimulationPlayer::Next(std::uint8_t* buffer) {
  SimulationRecord record;
  while (mFile) {
    const int tag = std::fgetc(mFile.get());
    if (tag == EOF) break;
    if (tag == kUpdateEndTag) {
      record.kind = SimulationRecord::UpdateEndRecord;
      return record;
    }
    // An unknown byte is skipped on its own, so reading picks up again at the next byte that
    // matches a tag.
    if (tag != kConnectionTag && tag != kDisconnectionTag && tag != kPacketTag) continue;
    if (!ReadPeer(record.peer)) break;
    if (tag == kConnectionTag) {
      record.kind = SimulationRecord::ConnectionRecord;
      return record;
    }
    if (tag == kDisconnectionTag) {
      record.kind = SimulationRecord::DisconnectionRecord;
      return record;
    }
    std::uint8_t sizeBytes[4];
    if (!ReadExactly(sizeBytes, sizeof sizeBytes)) break;
    const std::uint32_t size = static_cast<std::uint32_t>(sizeBytes[0]) |
                               (static_cast<std::uint32_t>(sizeBytes[1]) << 8) |
                               (static_cast<std::uint32_t>(sizeBytes[2]) << 16) |
                               (static_cast<std::uint32_t>(sizeBytes[3]) << 24);
    // Only sizes from one header up to the buffer size are read, so buffer is never written past
    // its end; any other size is skipped over by seeking past it.
    if (size < kDatagramHeaderSize || size > kDatagramBufferSize) {
      if (std::fseek(mFile.get(), static_cast<long>(size), SEEK_CUR) != 0) break;
      continue;
    }
    if (!ReadExactly(buffer, size)) break;
    record.kind = SimulationRecord::PacketRecord;
    record.size = size;
    return record;
  }
  // Every break lands here; once the file is closed, IsOpen turns false and each later call skips
  // the loop and returns EndOfFile at once.
  mFile.reset();
  return SimulationRecord{};
}

}  // namespace Nimbic
