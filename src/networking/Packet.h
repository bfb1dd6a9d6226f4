#pragma once
// A datagram waiting to be sent or received data waiting to be read.
#include <cstdint>
#include <vector>

#include "networking/DatagramHeader.h"
#include "networking/PeerAddress.h"

namespace Nimbic {

// Routing bits of an outgoing packet; other bits are carried along without effect.
enum SendFlags : std::uint32_t {
  ToAll = 0x08,
  ToAllExcept = 0x10,
  Handshake = 0x20,
  Raw = 0x40,
};

struct Packet {
  std::vector<std::uint8_t> payload;
  DatagramHeader header{};
  bool hasHeader = false;
  PeerAddress address;
  std::uint32_t flags = 0;
};

}  // namespace Nimbic
