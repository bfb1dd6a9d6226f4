#pragma once
// Reads a simulation file back one record at a time. A record cut short by the end of the file
// ends playback (its partial bytes are never used), and a packet record whose size cannot be a
// datagram is skipped.
#include <cstddef>
#include <cstdint>

#include "networking/PeerAddress.h"
#include "networking/SimulationFile.h"

namespace Nimbic {

struct SimulationRecord {
  enum Kind { ConnectionRecord, DisconnectionRecord, PacketRecord, UpdateEndRecord, EndOfFile };
  Kind kind = EndOfFile;
  PeerAddress peer;
  // For PacketRecord: the datagram's length, now in the caller's buffer.
  std::size_t size = 0;
};

class SimulationPlayer {
 public:
  // Replaces any earlier file; a path that cannot be opened leaves playback off.
  void Open(const char* path);
  bool IsOpen() const { return mFile != nullptr; }

  // The next usable record; packet bytes go to buffer (kDatagramBufferSize bytes). At the end
  // of the file, or of its last whole record, the file is closed and EndOfFile returned.
  SimulationRecord Next(std::uint8_t* buffer);

 private:
  bool ReadExactly(void* out, std::size_t size);
  bool ReadPeer(PeerAddress& peer);

  FileHandle mFile;
};

}  // namespace Nimbic
