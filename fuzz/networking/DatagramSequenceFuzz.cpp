// Feeds a node arbitrary datagrams from a handful of peers, interleaved with clock steps,
// updates and script calls, on the in-process network. The node must never crash, and its
// tables and queues must stay within their caps.
#include <arpa/inet.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FakeClock.h"
#include "FakeNetwork.h"
#include "networking/NetworkNode.h"

namespace {

using namespace Nimbic;

constexpr std::uint32_t kProgramId = 0x4E494D42;
constexpr std::uint16_t kNodePort = 7000;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}
  bool Done() const { return mOffset >= mSize; }
  std::uint8_t Byte() { return Done() ? 0 : mData[mOffset++]; }
  std::string Bytes(std::size_t count) {
    count = std::min(count, mSize - mOffset);
    std::string out(reinterpret_cast<const char*>(mData + mOffset), count);
    mOffset += count;
    return out;
  }

 private:
  const std::uint8_t* mData;
  std::size_t mSize;
  std::size_t mOffset = 0;
};

// Four peers on the loopback address (one of them a real socket that answers nothing) and
// four strangers elsewhere.
PeerAddress PickPeer(std::uint8_t choice) {
  const std::uint32_t host = choice & 4 ? htonl(0x0A000001 + (choice & 3)) : FakeNetwork::LoopbackAddress();
  return {host, static_cast<std::uint16_t>(7100 + (choice & 3))};
}

void CheckCaps(const NetworkNode& node) {
  const NetworkNode::Sizes sizes = node.GetSizes();
  if (sizes.connections > NetworkNode::kMaxConnections || sizes.data > NetworkNode::kMaxQueuedPackets ||
      sizes.outgoingDatagrams > NetworkNode::kMaxQueuedPackets ||
      sizes.outgoing > NetworkNode::kMaxQueuedPackets + NetworkNode::kMaxQueuedControlPackets ||
      sizes.newConnections > NetworkNode::kMaxPeerEvents ||
      sizes.disconnections > NetworkNode::kMaxPeerEvents) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  FakeNetwork network(input.Byte());
  FakeClock clock;
  auto quietPeer = network.CreateSocket();
  quietPeer->Bind(7100);
  NetworkNode node(kProgramId, 4.0f, "%s%n fuzz", network.CreateSocket(), clock);
  node.SetDebugMode(4);
  node.SetTextCallback([](const char*, int) {});
  node.Listen(kNodePort);
  const PeerAddress self{FakeNetwork::LoopbackAddress(), kNodePort};

  while (!input.Done()) {
    switch (input.Byte() % 10) {
      case 0: {  // a raw datagram, any bytes, any length up to beyond the buffer
        const PeerAddress from = PickPeer(input.Byte());
        const std::size_t length = input.Byte() * 5u;
        const std::string bytes = input.Bytes(length);
        network.Inject(from, self, {bytes.begin(), bytes.end()});
        break;
      }
      case 1: {  // a well-formed datagram of a chosen type
        const PeerAddress from = PickPeer(input.Byte());
        const std::uint8_t type = input.Byte() % 6;
        const std::uint32_t programId = input.Byte() == 0 ? kProgramId + 1 : kProgramId;
        const DatagramHeader header = BuildDatagramHeader(htonl(programId), 0, 0, type);
        std::vector<std::uint8_t> bytes(header.begin(), header.end());
        const std::string payload = input.Bytes(input.Byte());
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        network.Inject(from, self, std::move(bytes));
        break;
      }
      case 2: clock.Advance(input.Byte() / 16.0f); break;
      case 3: node.Update(); break;
      case 4: {
        const PeerAddress to = PickPeer(input.Byte());
        node.Connect(NetworkNode::IPToString(to.address).c_str(), to.port);
        break;
      }
      case 5: {
        const PeerAddress to = PickPeer(input.Byte());
        const std::string payload = input.Bytes(input.Byte() * 5u);
        const std::uint32_t sendSize = input.Byte() == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(input.Byte()) * 5u;
        const std::uint32_t flags = input.Byte();
        node.SendTo(to.address, to.port, payload, sendSize, flags);
        break;
      }
      case 6:
        node.ReadData();
        node.PopNextConnection();
        node.PopNextDisconnection();
        break;
      case 7: node.SetTimeoutTime(input.Byte() / 8.0f); break;
      case 8: {  // many copies at once, to reach the per-update limit
        const PeerAddress from = PickPeer(input.Byte());
        const std::size_t copies = input.Byte() * 4u;
        const DatagramHeader header = BuildDatagramHeader(htonl(kProgramId), 0, 0, input.Byte() % 6);
        for (std::size_t i = 0; i < copies; ++i) network.Inject(from, self, {header.begin(), header.end()});
        break;
      }
      case 9: node.SetDebugMode(input.Byte() % 5); break;
    }
    CheckCaps(node);
  }
  node.Update();
  CheckCaps(node);
  return 0;
}
