#pragma once
// The one socket a node owns, reduced to what the protocol needs, so that tests and fuzz
// targets can put an in-process network in place of the kernel's.
#include <cstddef>
#include <cstdint>

#include "networking/PeerAddress.h"

namespace Nimbic {

// Which set-up step failed, so the node can say so in its own words.
enum class SocketSetupStatus { Ok, CreateFailed, NonBlockingFailed, BroadcastFailed };

struct SocketSetup {
  SocketSetupStatus status = SocketSetupStatus::Ok;
  int error = 0;
};

enum class SendStatus { Ok, WouldBlock, Failed };

struct SendResult {
  SendStatus status = SendStatus::Ok;
  int error = 0;
};

// One datagram to send: the 16 header bytes followed by the payload, as one datagram.
struct OutgoingDatagram {
  const std::uint8_t* header = nullptr;
  const std::uint8_t* payload = nullptr;
  std::size_t payloadSize = 0;
  PeerAddress to;
};

enum class ReceiveStatus {
  Ok,
  WouldBlock,
  // A datagram larger than the buffer arrived and was discarded.
  Truncated,
  // An earlier datagram was refused by the peer (port unreachable).
  ConnectionReset,
  Failed,
};

struct ReceiveResult {
  ReceiveStatus status = ReceiveStatus::WouldBlock;
  std::size_t size = 0;
  // The sender, or for ConnectionReset the refusing peer when hasPeer is set.
  PeerAddress from;
  bool hasPeer = false;
  int error = 0;
};

class DatagramSocket {
 public:
  virtual ~DatagramSocket() = default;
  virtual SocketSetup Open() = 0;
  virtual bool Bind(std::uint16_t port) = 0;
  // Sends each datagram once, in order; results[i] tells how datagrams[i] fared. A batch lets a
  // flush of many packets cost a few system calls instead of one per datagram.
  virtual void SendBatch(const OutgoingDatagram* datagrams, std::size_t count, SendResult* results) = 0;
  virtual ReceiveResult ReceiveFrom(std::uint8_t* buffer, std::size_t capacity) = 0;
};

}  // namespace Nimbic
