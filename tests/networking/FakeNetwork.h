#pragma once
// An in-process stand-in for the loopback network: sockets are ports on 127.0.0.1, and every
// datagram can be lost, duplicated, reordered or dropped by a rule, all decided by a seeded
// generator so a failing run repeats exactly.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "networking/DatagramSocket.h"

namespace Nimbic {

struct FakeDatagram {
  PeerAddress from;
  PeerAddress to;
  std::vector<std::uint8_t> bytes;
};

class FakeNetwork {
 public:
  struct Faults {
    double loss = 0.0;
    double duplicate = 0.0;
    double reorder = 0.0;
    // True drops this datagram regardless of the odds above.
    std::function<bool(const FakeDatagram&)> drop;
  };

  static std::uint32_t LoopbackAddress();

  explicit FakeNetwork(std::uint32_t seed = 1) : mRandom(seed) {}

  // A socket on this network; it gets a port from Bind or, failing that, from its first send.
  std::unique_ptr<DatagramSocket> CreateSocket();

  // Puts bytes into the inbox of the socket bound to `to`, as if sent from `from`, with no fault.
  void Inject(PeerAddress from, PeerAddress to, std::vector<std::uint8_t> bytes);
  // Takes a port away as if its program had exited: datagrams to it are refused from now on.
  // The socket that held it stays quiet.
  void ClosePort(std::uint16_t port) { mEndpoints.erase(port); }

  // The faulty path every socket send takes. A datagram to a port nobody holds is refused: the
  // sender sees a reset on its next receive.
  void Transmit(FakeDatagram datagram);

  Faults faults;
  // Every datagram handed to Transmit, before faults, for tests that check what went out.
  std::vector<FakeDatagram> sent;

 private:
  friend class FakeSocket;
  struct Endpoint {
    std::deque<FakeDatagram> inbox;
    std::deque<PeerAddress> refusals;
  };

  bool Chance(double probability);
  void Deliver(FakeDatagram datagram);
  std::uint16_t BindPort(std::uint16_t port);
  void Release(std::uint16_t port);
  Endpoint* Find(std::uint16_t port);

  std::mt19937 mRandom;
  std::map<std::uint16_t, Endpoint> mEndpoints;
  std::uint16_t mNextEphemeral = 49152;
};

}  // namespace Nimbic
