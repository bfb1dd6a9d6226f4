#pragma once
// Two nodes on the in-process network with a hand-driven clock: A connects to B, which listens.
// Counts what each script would see, so cases compare one small record.
#include <arpa/inet.h>
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "FakeNetwork.h"
#include "networking/DatagramHeader.h"
#include "networking/NetworkNode.h"

namespace Nimbic {

struct Observed {
  bool aConnected = false;
  bool bConnected = false;
  std::size_t aNew = 0;
  std::size_t bNew = 0;
  std::size_t aDropped = 0;
  std::size_t bDropped = 0;
  std::size_t aData = 0;
  std::size_t bData = 0;
  // HEARTBEAT datagrams put on the wire by either node.
  std::size_t heartbeats = 0;
  friend bool operator==(const Observed&, const Observed&) = default;
};

inline void PrintTo(const PeerAddress& peer, std::ostream* out) {
  *out << NetworkNode::IPToString(peer.address) << ":" << peer.port;
}

inline std::ostream& operator<<(std::ostream& out, const Observed& o) {
  return out << "{aConnected " << o.aConnected << ", bConnected " << o.bConnected << ", aNew " << o.aNew
             << ", bNew " << o.bNew << ", aDropped " << o.aDropped << ", bDropped " << o.bDropped
             << ", aData " << o.aData << ", bData " << o.bData << ", heartbeats " << o.heartbeats << "}";
}

constexpr std::uint32_t kProgramId = 0x4E494D42;
constexpr std::uint16_t kListenPort = 7000;
constexpr float kTimeout = 4.0f;

// The bytes of a datagram as a peer would send it.
inline std::vector<std::uint8_t> MakeDatagram(std::uint8_t type, std::string_view payload = {},
                                              std::uint32_t programId = kProgramId) {
  const DatagramHeader header = BuildDatagramHeader(htonl(programId), 0, 0, type);
  std::vector<std::uint8_t> bytes(kDatagramHeaderSize + payload.size());
  std::memcpy(bytes.data(), header.data(), kDatagramHeaderSize);
  if (!payload.empty()) std::memcpy(bytes.data() + kDatagramHeaderSize, payload.data(), payload.size());
  return bytes;
}

class NodeHarness {
 public:
  explicit NodeHarness(std::uint32_t seed = 1)
      : network(seed),
        a(kProgramId, kTimeout, "A", network.CreateSocket(), clock),
        b(kProgramId, kTimeout, "B", network.CreateSocket(), clock) {
    b.Listen(kListenPort);
  }

  PeerAddress ListenerAddress() const { return {FakeNetwork::LoopbackAddress(), kListenPort}; }

  // Updates both nodes `count` times, the clock moving `step` seconds after each round
  // (a binary fraction, so time sums exactly and the heartbeat boundaries do not wobble).
  void Run(int count, float step = 0.125f) {
    for (int i = 0; i < count; ++i) {
      a.Update();
      b.Update();
      clock.Advance(step);
    }
  }
  void RunFor(float seconds, float step = 0.125f) { Run(static_cast<int>(seconds / step + 0.5f), step); }

  void SendEachWay(int messages) {
    for (int i = 0; i < messages; ++i) {
      const std::string text = "message " + std::to_string(i);
      a.SendToAll(text, static_cast<std::uint32_t>(text.size()), 0);
      b.SendToAll(text, static_cast<std::uint32_t>(text.size()), 0);
    }
  }

  // Reads out every queue, adding to the running counts.
  Observed Observe() {
    Drain(a, mSeen.aNew, mSeen.aDropped, mSeen.aData);
    Drain(b, mSeen.bNew, mSeen.bDropped, mSeen.bData);
    mSeen.aConnected = a.IsConnected();
    mSeen.bConnected = b.IsConnected();
    mSeen.heartbeats = 0;
    for (const FakeDatagram& datagram : network.sent) {
      if (datagram.bytes.size() >= kDatagramHeaderSize && datagram.bytes[12] == HEARTBEAT) ++mSeen.heartbeats;
    }
    return mSeen;
  }

  FakeNetwork network;
  FakeClock clock;
  NetworkNode a;
  NetworkNode b;

 private:
  static void Drain(NetworkNode& node, std::size_t& connections, std::size_t& drops, std::size_t& data) {
    for (; node.HasNewConnection(); node.PopNextConnection()) ++connections;
    for (; node.HasNewDisconnection(); node.PopNextDisconnection()) ++drops;
    for (; node.HasData(); node.ReadData()) ++data;
  }

  Observed mSeen;
};

// A drop rule for the first datagram of one packet type.
inline std::function<bool(const FakeDatagram&)> DropFirst(std::uint8_t type) {
  auto dropped = std::make_shared<bool>(false);
  return [dropped, type](const FakeDatagram& datagram) {
    if (*dropped || datagram.bytes.size() < kDatagramHeaderSize || datagram.bytes[12] != type) return false;
    return *dropped = true;
  };
}

}  // namespace Nimbic
