// A flood of datagrams from an address that never connected, on real loopback sockets, while a
// connected peer keeps talking: every Update reads a bounded number of datagrams, the flood's
// data is still delivered (strangers may send data), and the peer's messages keep arriving.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FakeClock.h"
#include "LoopbackPort.h"
#include "NodeHarness.h"
#include "networking/NetworkNode.h"
#include "networking/UdpSocket.h"

namespace Nimbic {
namespace {

// The node's own UDP socket, counting the datagrams the node takes from it.
class CountingSocket final : public DatagramSocket {
 public:
  explicit CountingSocket(std::size_t& reads) : mReads(reads) {}
  SocketSetup Open() override { return mSocket.Open(); }
  bool Bind(std::uint16_t port) override { return mSocket.Bind(port); }
  void SendBatch(const OutgoingDatagram* datagrams, std::size_t count, SendResult* results) override {
    mSocket.SendBatch(datagrams, count, results);
  }
  ReceiveResult ReceiveFrom(std::uint8_t* buffer, std::size_t capacity) override {
    const ReceiveResult result = mSocket.ReceiveFrom(buffer, capacity);
    if (result.status != ReceiveStatus::WouldBlock) ++mReads;
    return result;
  }

 private:
  UdpSocket mSocket;
  std::size_t& mReads;
};

// Sends data datagrams and runt datagrams to a loopback port from its own socket, as fast as it
// can, until stopped or until its own limit.
class Flooder {
 public:
  explicit Flooder(std::uint16_t port) : mThread([this, port] { Run(port); }) {}
  ~Flooder() { Stop(); }
  void Stop() {
    mStop = true;
    if (mThread.joinable()) mThread.join();
  }

 private:
  static constexpr int kLimit = 2'000'000;

  void Run(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    const std::vector<std::uint8_t> data = MakeDatagram(DATA, "flood");
    const std::uint8_t runt[3] = {1, 2, 3};
    for (int i = 0; i < kLimit && !mStop; ++i) {
      const bool sendRunt = i % 2 == 1;
      sendto(fd, sendRunt ? runt : data.data(), sendRunt ? sizeof runt : data.size(), 0,
             reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    close(fd);
  }

  std::atomic<bool> mStop{false};
  std::thread mThread;
};

TEST(NetworkFlood, EachUpdateReadsABoundedNumberOfDatagramsAndThePeerKeepsTalking) {
  constexpr int kFrames = 40;
  FakeClock clock;
  std::size_t reads = 0;
  NetworkNode listener(kProgramId, kTimeout, "listener", std::make_unique<CountingSocket>(reads), clock);
  NetworkNode peer(kProgramId, kTimeout, "peer", std::make_unique<UdpSocket>(), clock);
  const std::uint16_t port = FreeLoopbackPort();
  ASSERT_TRUE(listener.Listen(port));
  peer.Connect("127.0.0.1", port);
  for (int i = 0; i < 2000 && !(peer.IsConnected() && listener.IsConnected()); ++i) {
    peer.Update();
    listener.Update();
    usleep(200);
  }
  ASSERT_TRUE(peer.IsConnected() && listener.IsConnected());

  std::vector<int> fromPeer;
  std::size_t fromStrangers = 0;
  std::size_t mostReadsInAnUpdate = 0;
  const auto drain = [&] {
    while (listener.HasData()) {
      const std::string text = listener.ReadData();
      if (text.rfind("peer ", 0) == 0) {
        fromPeer.push_back(std::stoi(text.substr(5)));
      } else {
        ++fromStrangers;
      }
    }
  };
  {
    Flooder flooder(port);
    for (int frame = 0; frame < kFrames; ++frame) {
      const std::string message = "peer " + std::to_string(frame);
      peer.SendTo(htonl(INADDR_LOOPBACK), port, message, static_cast<std::uint32_t>(message.size()), 0);
      peer.Update();
      reads = 0;
      const std::size_t queuedBefore = listener.GetSizes().data;
      listener.Update();
      mostReadsInAnUpdate = std::max(mostReadsInAnUpdate, reads);
      EXPECT_LE(listener.GetSizes().data - queuedBefore, NetworkNode::kMaxPacketsPerUpdate);
      drain();
      clock.Advance(0.05f);
      usleep(1000);
    }
  }
  // The flood is over. Once its backlog is read (while the socket's buffer is full, the kernel
  // drops whatever arrives), a last message from the peer comes through.
  for (int i = 0; i < 200; ++i) {
    reads = 0;
    listener.Update();
    drain();
    if (reads == 0) break;
  }
  const std::string last = "peer " + std::to_string(kFrames);
  peer.SendTo(htonl(INADDR_LOOPBACK), port, last, static_cast<std::uint32_t>(last.size()), 0);
  for (int i = 0; i < 200 && (fromPeer.empty() || fromPeer.back() != kFrames); ++i) {
    peer.Update();
    listener.Update();
    drain();
    usleep(500);
  }

  EXPECT_LE(mostReadsInAnUpdate, NetworkNode::kMaxPacketsPerUpdate + NetworkNode::kMaxRejectedPerUpdate);
  EXPECT_GT(fromStrangers, 0u) << "data from an address that never connected is delivered";
  ASSERT_GT(fromPeer.size(), 1u) << "the peer is heard during the flood";
  EXPECT_TRUE(std::is_sorted(fromPeer.begin(), fromPeer.end()));
  EXPECT_EQ(fromPeer.back(), kFrames) << "the peer's message after the flood arrives";
  EXPECT_TRUE(listener.IsConnected());
  EXPECT_EQ(listener.GetSizes().connections, 1u) << "a stranger's data opens no connection";
  RecordProperty("most_reads_in_an_update", static_cast<int>(mostReadsInAnUpdate));
  RecordProperty("peer_messages_received", static_cast<int>(fromPeer.size()));
}

}  // namespace
}  // namespace Nimbic
