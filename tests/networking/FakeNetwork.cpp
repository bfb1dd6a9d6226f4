/*
 * Carries datagrams between fake sockets inside one process. A FakeSocket builds each datagram
 * from its header and payload and passes it to FakeNetwork::Transmit. Transmit records it in
 * `sent`, then applies the drop rule, loss and duplication, and hands what survives to Deliver.
 * Deliver appends the datagram to the target port's inbox, or inserts it at a random position, or
 * queues a refusal for the sender when the loopback port has no holder. On receive, a socket
 * reports pending refusals before queued data. Every random choice draws from one seeded
 * generator, so the same calls in the same order repeat a run exactly.
 */
#include "FakeNetwork.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>

#include "networking/DatagramHeader.h"

namespace Nimbic {

class FakeSocket final : public DatagramSocket {
 public:
  explicit FakeSocket(FakeNetwork& network) : mNetwork(network) {}
  // Erasing the endpoint frees the port for reuse, and datagrams later sent to it are refused.
  ~FakeSocket() override {
    if (mPort) mNetwork.Release(mPort);
  }

  SocketSetup Open() override { return {}; }

  bool Bind(std::uint16_t port) override {
    // Binding twice fails instead of moving the socket; BindPort returns 0 for a port already
    // held.
    if (mPort) return false;
    mPort = mNetwork.BindPort(port);
    return mPort != 0;
  }

  void SendBatch(const OutgoingDatagram* datagrams, std::size_t count, SendResult* results) override {
    // A socket that sends before binding takes the next free ephemeral port, starting at 49152.
    if (!mPort) mPort = mNetwork.BindPort(0);
    for (std::size_t i = 0; i < count; ++i) {
      const OutgoingDatagram& d = datagrams[i];
      std::vector<std::uint8_t> bytes(d.header, d.header + kDatagramHeaderSize);
      bytes.insert(bytes.end(), d.payload, d.payload + d.payloadSize);
      mNetwork.Transmit({{FakeNetwork::LoopbackAddress(), mPort}, d.to, std::move(bytes)});
      // Every send reports success, even when the faults later lose the datagram.
      results[i] = {};
    }
  }

  ReceiveResult ReceiveFrom(std::uint8_t* buffer, std::size_t capacity) override {
    ReceiveResult result;
    FakeNetwork::Endpoint* endpoint = mPort ? mNetwork.Find(mPort) : nullptr;
    if (!endpoint) return result;
    // Refusals go ahead of queued data, one per call, with the closed port as the peer.
    if (!endpoint->refusals.empty()) {
      result.status = ReceiveStatus::ConnectionReset;
      result.from = endpoint->refusals.front();
      result.hasPeer = true;
      endpoint->refusals.pop_front();
      return result;
    }
    if (endpoint->inbox.empty()) return result;
    FakeDatagram datagram = std::move(endpoint->inbox.front());
    endpoint->inbox.pop_front();
    result.from = datagram.from;
    result.hasPeer = true;
    result.size = datagram.bytes.size();
    // The datagram is consumed anyway: the caller gets its full size and Truncated, and the buffer
    // is left untouched.
    if (result.size > capacity) {
      result.status = ReceiveStatus::Truncated;
      return result;
    }
    if (result.size) std::memcpy(buffer, datagram.bytes.data(), result.size);
    result.status = ReceiveStatus::Ok;
    return result;
  }

 private:
  FakeNetwork& mNetwork;
  std::uint16_t mPort = 0;
};

std::uint32_t FakeNetwork::LoopbackAddress() { return htonl(INADDR_LOOPBACK); }

std::unique_ptr<DatagramSocket> FakeNetwork::CreateSocket() {
  return std::make_unique<FakeSocket>(*this);
}

bool FakeNetwork::Chance(double probability) {
  // A zero probability short-circuits without drawing a number, so a fault that is off leaves the
  // generator's sequence unchanged.
  return probability > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(mRandom) < probability;
}

void FakeNetwork::Inject(PeerAddress from, PeerAddress to, std::vector<std::uint8_t> bytes) {
  Deliver({from, to, std::move(bytes)});
}

void FakeNetwork::Transmit(FakeDatagram datagram) {
  sent.push_back(datagram);
  // The drop rule is checked first; when it returns true, no number is drawn for loss.
  if ((faults.drop && faults.drop(datagram)) || Chance(faults.loss)) return;
  if (Chance(faults.duplicate)) Deliver(datagram);
  Deliver(std::move(datagram));
}

void FakeNetwork::Deliver(FakeDatagram datagram) {
  Endpoint* endpoint = datagram.to.address == LoopbackAddress() ? Find(datagram.to.port) : nullptr;
  // Only a closed port on this host answers with a refusal; other addresses swallow datagrams.
  if (!endpoint && datagram.to.address == LoopbackAddress()) {
    Endpoint* sender = datagram.from.address == LoopbackAddress() ? Find(datagram.from.port) : nullptr;
    if (sender) sender->refusals.push_back(datagram.to);
  }
  if (!endpoint) return;
  auto position = endpoint->inbox.end();
  // Only a non-empty inbox is reordered; with 3 queued datagrams the new one lands before position
  // 0, 1 or 2, never at the end.
  if (!endpoint->inbox.empty() && Chance(faults.reorder)) {
    position = endpoint->inbox.begin() +
               std::uniform_int_distribution<std::ptrdiff_t>(0, std::ssize(endpoint->inbox) - 1)(mRandom);
  }
  endpoint->inbox.insert(position, std::move(datagram));
}

std::uint16_t FakeNetwork::BindPort(std::uint16_t port) {
  if (port == 0) {
    while (mEndpoints.count(mNextEphemeral)) ++mNextEphemeral;
    port = mNextEphemeral++;
  }
  // emplace fails on a duplicate port, and 0 tells the caller the bind failed.
  if (!mEndpoints.emplace(port, Endpoint{}).second) return 0;
  return port;
}

void FakeNetwork::Release(std::uint16_t port) { mEndpoints.erase(port); }

FakeNetwork::Endpoint* FakeNetwork::Find(std::uint16_t port) {
  const auto found = mEndpoints.find(port);
  return found == mEndpoints.end() ? nullptr : &found->second;
}

}  // namespace Nimbic
