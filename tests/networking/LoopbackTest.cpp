// Two real nodes on the loopback interface, with real sockets. Traffic never leaves 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FakeClock.h"
#include "MessageLog.h"
#include "NodeHarness.h"
#include "LoopbackPort.h"
#include "networking/NetworkNode.h"
#include "networking/UdpSocket.h"

namespace Nimbic {
namespace {

// Sends hand-made datagrams to a port on 127.0.0.1.
class RawSender {
 public:
  // The socket is never bound, so the kernel gives it an ephemeral port on the first sendto, one
  // that no node ever connected from.
  RawSender() : mSocket(socket(AF_INET, SOCK_DGRAM, 0)) {}
  ~RawSender() { close(mSocket); }
  void Send(std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    sendto(mSocket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }

 private:
  int mSocket;
};

// Updates the nodes until done() holds or two seconds of real time have passed.
bool PumpUntil(std::initializer_list<NetworkNode*> nodes, const std::function<bool()>& done) {
  // The deadline runs on the steady clock, not the nodes' FakeClock, so a test with frozen fake
  // time still ends.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline) {
    for (NetworkNode* node : nodes) node->Update();
    if (done()) return true;
    // The short sleep gives the kernel time to carry datagrams between the real sockets before the
    // next round.
    usleep(200);
  }
  return false;
}

std::unique_ptr<NetworkNode> MakeNode(const char* name, const Clock& clock) {
  // Every node shares the test's FakeClock, so timeouts and heartbeats move only when the test
  // advances it.
  return std::make_unique<NetworkNode>(kProgramId, kTimeout, name, std::make_unique<UdpSocket>(), clock);
}

class LoopbackTest : public testing::Test {
 protected:
  void Connect() {
    // Listening comes first so that the initiator's first datagram reaches a bound port.
    ASSERT_TRUE(listener->Listen(port));
    initiator->Connect("127.0.0.1", port);
    ASSERT_TRUE(PumpUntil({initiator.get(), listener.get()},
                          [&] { return initiator->IsConnected() && listener->IsConnected(); }));
  }

  FakeClock clock;
  // Members are built in declaration order: the clock exists before the nodes that hold it, and it
  // is destroyed after them.
  std::uint16_t port = FreeLoopbackPort();
  std::unique_ptr<NetworkNode> initiator = MakeNode("initiator", clock);
  std::unique_ptr<NetworkNode> listener = MakeNode("listener", clock);
};

TEST(LoopbackNodes, HandshakeAndDataBothWaysOnTheRealClock) {
  const std::uint16_t port = FreeLoopbackPort();
  NetworkNode listener(kProgramId, 10.0f, "listener");
  NetworkNode initiator(kProgramId, 10.0f, "initiator");
  ASSERT_TRUE(listener.Listen(port));
  initiator.Connect("localhost", port);
  ASSERT_TRUE(PumpUntil({&initiator, &listener}, [&] { return listener.HasNewConnection() && initiator.HasNewConnection(); }));
  EXPECT_EQ(initiator.GetNextConnectionIP(), htonl(INADDR_LOOPBACK));
  EXPECT_EQ(initiator.GetNextConnectionPort(), port);
  // This is the initiator's ephemeral port, which the reply needs for its address.
  const std::uint16_t initiatorPort = listener.GetNextConnectionPort();

  // The explicit length keeps the embedded zero byte; built from a C string it would stop after
  // "ping".
  const std::string request("ping\0with zero", 14);
  initiator.SendToAll(request, static_cast<std::uint32_t>(request.size()), 0);
  ASSERT_TRUE(PumpUntil({&initiator, &listener}, [&] { return listener.HasData(); }));
  EXPECT_EQ(listener.GetNextDataPort(), initiatorPort);
  EXPECT_EQ(listener.ReadData(), request);

  // 1008 bytes gets through here, while the 1009-byte datagram in the oversized test is dropped.
  const std::string reply(1008, '\0');
  listener.SendTo(htonl(INADDR_LOOPBACK), initiatorPort, reply, 1008, 0);
  ASSERT_TRUE(PumpUntil({&initiator, &listener}, [&] { return initiator.HasData(); }));
  EXPECT_EQ(initiator.ReadData(), reply);
}

TEST_F(LoopbackTest, HeartbeatsKeepAnIdleConnectionPastManyTimeouts) {
  Connect();
  // Two rounds per 0.5 s step let a heartbeat sent in the first round be read by the peer in the
  // second.
  for (int i = 0; i < 40; ++i) {  // 20 s of fake time with T = 4 s
    clock.Advance(0.5f);
    initiator->Update();
    listener->Update();
    initiator->Update();
    listener->Update();
  }
  EXPECT_TRUE(initiator->IsConnected());
  EXPECT_TRUE(listener->IsConnected());
  EXPECT_FALSE(initiator->HasNewDisconnection());
  EXPECT_FALSE(listener->HasNewDisconnection());
}

TEST_F(LoopbackTest, SilentPeerIsDroppedAtTheTimeout) {
  Connect();
  // With T = 4 s the clock stands at 3.75 s, just short of the timeout.
  clock.Advance(kTimeout - 0.25f);
  initiator->Update();  // the listener is never updated again: it hears but does not answer
  EXPECT_TRUE(initiator->IsConnected());
  clock.Advance(0.25f);
  initiator->Update();
  EXPECT_FALSE(initiator->IsConnected());
  ASSERT_TRUE(initiator->HasNewDisconnection());
  // The reported port is the listener's port, the one the initiator connected to.
  EXPECT_EQ(initiator->GetNextDisconnectionPort(), port);
}

TEST_F(LoopbackTest, DisconnectStopsListeningButNotTheConnectionOrItsData) {
  Connect();
  listener->Disconnect();
  EXPECT_FALSE(listener->IsListening());
  EXPECT_TRUE(listener->IsConnected());
  EXPECT_FALSE(listener->IsClosed());
  initiator->SendToAll("still here", 10, 0);
  EXPECT_TRUE(PumpUntil({initiator.get(), listener.get()}, [&] { return listener->HasData(); }));
}

// The peer's port closes: the kernel's port-unreachable report drops the connection at once,
// long before the (frozen) clock could time it out.
TEST_F(LoopbackTest, RefusedPeerIsDroppedThroughTheResetPath) {
  Connect();
  MessageLog messages;
  messages.Attach(*initiator, 2);
  // Destroying the listener closes its socket, so the next datagram sent to that port draws a
  // port-unreachable report from the kernel.
  listener.reset();
  initiator->SendToAll("anyone?", 7, 0);
  // Only the initiator is updated and the clock never moves, so the disconnection can only come
  // from the reset.
  ASSERT_TRUE(PumpUntil({initiator.get()}, [&] { return initiator->HasNewDisconnection(); }));
  EXPECT_EQ(initiator->GetNextDisconnectionPort(), port);
  EXPECT_FALSE(initiator->IsConnected());
  EXPECT_TRUE(messages.Contains("initiator: Connection to (127.0.0.1) forcibly closed\n"));
}

// Oversized and undersized datagrams are dropped with a message and the loop goes on to the
// next datagram in the same update.
TEST_F(LoopbackTest, OversizedAndShortDatagramsAreDroppedWithoutEndingTheLoop) {
  // There is no Connect: these datagrams come from a sender the listener never connected to.
  ASSERT_TRUE(listener->Listen(port));
  MessageLog messages;
  messages.Attach(*listener, 2);
  RawSender sender;
  sender.Send(port, MakeDatagram(DATA, std::string(2000, 'x')));
  sender.Send(port, MakeDatagram(DATA, std::string(1009, 'y')));
  // Three bytes is shorter than a datagram header.
  sender.Send(port, {1, 2, 3});
  sender.Send(port, MakeDatagram(DATA, "after"));
  ASSERT_TRUE(PumpUntil({listener.get()}, [&] { return listener->HasData(); }));
  EXPECT_EQ(listener->ReadData(), "after");
  EXPECT_FALSE(listener->HasData());
  EXPECT_TRUE(messages.Contains("larger than the maximum packet size"));
  EXPECT_TRUE(messages.Contains("smaller than the minimum packet size"));
}

TEST_F(LoopbackTest, NodesWithDifferentProgramIdsNeverConnect) {
  listener->SetProgramID(kProgramId + 1);
  MessageLog messages;
  messages.Attach(*listener, 2);
  ASSERT_TRUE(listener->Listen(port));
  initiator->Connect("127.0.0.1", port);
  // Waiting for the rejection message ensures the first datagram actually arrived before the test
  // checks that nothing connected.
  EXPECT_TRUE(PumpUntil({initiator.get(), listener.get()},
                        [&] { return messages.Contains("Received data-gram with invalid program ID\n"); }));
  // Ten more rounds give any late handshake a chance to show up before the checks.
  for (int i = 0; i < 10; ++i) {
    initiator->Update();
    listener->Update();
  }
  EXPECT_FALSE(initiator->IsConnected());
  EXPECT_EQ(listener->GetSizes().connections, 0u);
}

}  // namespace
}  // namespace Nimbic
