#pragma once
// Where a datagram comes from or goes to: the IPv4 address as the socket layer delivers it
// (network byte order) and the UDP port in host order.
#include <cstdint>

namespace Nimbic {

struct PeerAddress {
  std::uint32_t address = 0;
  std::uint16_t port = 0;

  friend bool operator==(const PeerAddress&, const PeerAddress&) = default;
};

// Order of the connection table, which is also the order of every send to all connections:
// the stored address read as a plain number ascending, then the port descending.
struct PeerAddressOrder {
  bool operator()(const PeerAddress& a, const PeerAddress& b) const {
    if (a.address != b.address) return a.address < b.address;
    return a.port > b.port;
  }
};

}  // namespace Nimbic
