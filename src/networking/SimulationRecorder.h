#pragma once
// Writes what a node's script gets to see (connections, disconnections, accepted data and the
// update boundaries) so the traffic can be replayed later without live peers.
#include <cstddef>
#include <cstdint>

#include "networking/Packet.h"
#include "networking/SimulationFile.h"

namespace Nimbic {

class SimulationRecorder {
 public:
  // Replaces any earlier file; a path that cannot be opened leaves recording off.
  void Open(const char* path);
  bool IsOpen() const { return mFile != nullptr; }

  void WriteConnection(PeerAddress peer);
  void WriteDisconnection(PeerAddress peer);
  void WritePacket(const Packet& packet);
  // Ends one update and flushes, so a crash loses at most the current update.
  void WriteUpdateEnd();

  // One packet record in a file of its own; false when the file cannot be written.
  static bool WritePacketFile(const char* path, const Packet& packet);

 private:
  FileHandle mFile;
};

}  // namespace Nimbic
