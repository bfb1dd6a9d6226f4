// The node's script-facing operations over the in-process network: send sizes, routing, queues,
// the lists read newest first, and the messages with their debug-mode filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "MessageLog.h"
#include "NodeHarness.h"

namespace Nimbic {
namespace {

// Port of the bare socket that plays the peer. SentByNode tells the node's datagrams apart from
// the peer's by this source port.
constexpr std::uint16_t kPeerPort = 7100;

class NodeApiTest : public testing::Test {
 protected:
  // Member initializers run in declaration order, so `network` exists before `peer` and `node`
  // take sockets from it. The node listens on kListenPort and the peer is bound to 7100.
  NodeApiTest() : peer(network.CreateSocket()) {
    peer->Bind(kPeerPort);
    node.Listen(kListenPort);
  }

  // Datagrams put on the wire by the node under test, in order.
  std::vector<FakeDatagram> SentByNode() const {
    std::vector<FakeDatagram> out;
    for (const FakeDatagram& d : network.sent) {
      // Anything not sent from kPeerPort came from the node under test, since the fixture has only
      // these two sockets.
      if (d.from.port != kPeerPort) out.push_back(d);
    }
    return out;
  }
  PeerAddress Peer(std::uint32_t host = FakeNetwork::LoopbackAddress(), std::uint16_t port = kPeerPort) {
    return {host, port};
  }
  // Makes `from` a connected peer of the node: SYN in, then its ACK.
  void ConnectFrom(PeerAddress from) {
    // An Update runs after each injection, so the node handles the SYN and opens the half-open
    // connection before the ACK arrives to complete it.
    network.Inject(from, {FakeNetwork::LoopbackAddress(), kListenPort}, MakeDatagram(SYN));
    node.Update();
    network.Inject(from, {FakeNetwork::LoopbackAddress(), kListenPort}, MakeDatagram(ACK));
    node.Update();
  }

  FakeNetwork network;
  FakeClock clock;
  std::unique_ptr<DatagramSocket> peer;
  // Built from `network` and `clock`, so it must stay declared after them.
  NetworkNode node{kProgramId, kTimeout, "node", network.CreateSocket(), clock};
};

struct SendSizeCase {
  const char* name;
  std::string data;
  // Unsigned, so the script's -1 arrives as 0xFFFFFFFF.
  std::uint32_t size;
  // Payload bytes that reach the wire, or -1 when the send is refused with `message`.
  int sentPayload;
  const char* message;
};

class SendSizeTest : public NodeApiTest, public testing::WithParamInterface<SendSizeCase> {};

TEST_P(SendSizeTest, SizeIsCheckedAgainstTheDatagramAndTheData) {
  MessageLog messages;
  // Mode 2 shows errors, so every refusal leaves a message. A send that goes through must leave
  // none.
  messages.Attach(node, 2);
  const SendSizeCase& c = GetParam();
  // The send only queues, so nothing reaches the wire until the Update that follows.
  node.SendToRaw(FakeNetwork::LoopbackAddress(), kPeerPort, c.data, c.size);
  node.Update();
  const auto sent = SentByNode();
  if (c.sentPayload < 0) {
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(messages.Contains(c.message)) << (messages.entries.empty() ? "" : messages.entries[0].text);
  } else {
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), kDatagramHeaderSize + c.sentPayload);
    EXPECT_EQ(std::string(sent[0].bytes.begin() + kDatagramHeaderSize, sent[0].bytes.end()),
              c.data.substr(0, c.sentPayload));
    EXPECT_TRUE(messages.entries.empty());
  }
}

// Sizes from 1009 through 1023 fail the one-datagram check (max 1008). From 1024 up, the
// script-limit check fires instead, with its own text. 1008 plus the 16-byte header is 1024 bytes.
// 0xFFFFFFFF means "up to the first zero": 3 bytes for "abc\0def" and all 6 for "abcdef". A size
// smaller than the data sends only that prefix.
const SendSizeCase kSendSizes[] = {
    {"Empty", "", 0, 0, nullptr},
    {"LargestPayload", std::string(1008, 'a'), 1008, 1008, nullptr},
    {"OverflowsTheDatagramBuffer", std::string(1009, 'a'), 1009, -1,
     "Packet send size too big for one datagram (attempt to send packet of size 1009, max is 1008)"},
    {"LastSizeBelowTheScriptLimit", std::string(1023, 'a'), 1023, -1, "max is 1008"},
    {"ScriptLimit", std::string(1024, 'a'), 1024, -1,
     "node: Networking: Packet send size too big (attempt to send packet of size 1024, max is 1024)\n"},
    {"SizeBeyondTheData", "four", 900, -1,
     "Packet send size larger than the data given (attempt to send 900 bytes from 4)"},
    {"TextUpToItsZero", std::string("abc\0def", 7), 0xFFFFFFFF, 3, nullptr},
    {"TextWithoutZero", "abcdef", 0xFFFFFFFF, 6, nullptr},
    {"PartOfTheData", "abcdef", 2, 2, nullptr},
};

// Names each instantiation after its case, for example Sizes/SendSizeTest.ScriptLimit.
INSTANTIATE_TEST_SUITE_P(Sizes, SendSizeTest, testing::ValuesIn(kSendSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeApiTest, ASendLeavesOnlyAtTheNextUpdate) {
  node.SendToRaw(FakeNetwork::LoopbackAddress(), kPeerPort, "x", 1);
  EXPECT_TRUE(SentByNode().empty());
  node.Update();
  EXPECT_EQ(SentByNode().size(), 1u);
}

TEST_F(NodeApiTest, ControlDatagramsAreSixteenBytesWithTheProgramIdBigEndian) {
  // Connect queues a SYN, and the Update sends it.
  node.Connect("127.0.0.1", kPeerPort);
  node.Update();
  const auto sent = SentByNode();
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<std::uint8_t>& syn = sent[0].bytes;
  ASSERT_EQ(syn.size(), 16u);
  // The first four bytes are kProgramId with its most significant byte first.
  EXPECT_EQ(std::vector<std::uint8_t>(syn.begin(), syn.begin() + 4), (std::vector<std::uint8_t>{0x4E, 0x49, 0x4D, 0x42}));
  std::uint32_t counter;
  // The counter is copied as raw bytes into a host-order integer and only has to stay at or below
  // 32767.
  std::memcpy(&counter, syn.data() + 4, 4);
  EXPECT_LE(counter, 32767u);
  EXPECT_EQ(std::vector<std::uint8_t>(syn.begin() + 8, syn.begin() + 12), std::vector<std::uint8_t>(4, 0));
  // Byte 12 holds the datagram type.
  EXPECT_EQ(syn[12], SYN);
}

// Copies to every connection go in table order: the stored (network-order) address read as a
// plain number ascending, so 11.0.0.1 comes before 10.0.0.2 on this little-endian host, then
// the port descending. The copies share the header (and so the send counter) built for the
// first; each connection's own counter still moves.
TEST_F(NodeApiTest, SendToAllFollowsTableOrderAndReusesTheFirstHeader) {
  const PeerAddress low = Peer(htonl(0x0A000002), 5), high = Peer(htonl(0x0B000001), 5),
                    lowOtherPort = Peer(htonl(0x0A000002), 9);
  for (PeerAddress p : {low, high, lowOtherPort}) ConnectFrom(p);
  network.sent.clear();
  node.SendToAll("all", 3, 0);
  node.SendToAllExcept(lowOtherPort.address, lowOtherPort.port, "but", 3, 0);
  node.Update();
  const auto sent = SentByNode();
  ASSERT_EQ(sent.size(), 5u);
  std::vector<PeerAddress> order;
  for (const FakeDatagram& d : sent) order.push_back(d.to);
  EXPECT_EQ(order, (std::vector<PeerAddress>{high, lowOtherPort, low, high, low}));
  // Datagrams 1 and 2 repeat the first 16 header bytes of datagram 0, counter included.
  for (int i = 1; i < 3; ++i) {
    EXPECT_TRUE(std::equal(sent[0].bytes.begin(), sent[0].bytes.begin() + 16, sent[i].bytes.begin()));
  }
  std::uint32_t first, second;
  std::memcpy(&first, sent[0].bytes.data() + 4, 4);   // `high`, first datagram of the update
  std::memcpy(&second, sent[3].bytes.data() + 4, 4);  // `high` again: its counter moved on
  EXPECT_EQ(second, first + 1);
}

TEST_F(NodeApiTest, SendingWithoutConnectionsOrToAStranger) {
  MessageLog messages;
  messages.Attach(node, 2);
  // With no connections, a send to every connection produces no datagram and no message.
  node.SendToAll("x", 1, 0);
  node.Update();
  EXPECT_TRUE(SentByNode().empty());
  EXPECT_TRUE(messages.entries.empty());
  // The unknown-peer check happens at Update, not when the send is queued, so no message exists
  // yet.
  node.SendTo(FakeNetwork::LoopbackAddress(), kPeerPort, "x", 1, 0);
  EXPECT_TRUE(messages.entries.empty());
  node.Update();
  EXPECT_TRUE(SentByNode().empty());
  EXPECT_TRUE(messages.Contains("node: Attempt to send to an unknown or dropped connection (127.0.0.1) on port 7100\n"));
}

TEST_F(NodeApiTest, DataToAHalfOpenConnectionIsNotSent) {
  node.Connect("127.0.0.1", kPeerPort);
  node.SendTo(FakeNetwork::LoopbackAddress(), kPeerPort, "early", 5, 0);
  node.Update();
  const auto sent = SentByNode();
  // Only the SYN goes out, because the data waits on a connection the peer has not acknowledged.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes[12], SYN);
}

TEST_F(NodeApiTest, OutgoingQueueStopsAtItsCap) {
  MessageLog messages;
  messages.Attach(node, 2);
  // One send more than the cap. The extra send is refused with a single message, and the queue
  // keeps exactly the cap.
  for (std::size_t i = 0; i <= NetworkNode::kMaxQueuedPackets; ++i) {
    node.SendToRaw(FakeNetwork::LoopbackAddress(), kPeerPort, "x", 1);
  }
  EXPECT_EQ(node.GetSizes().outgoing, NetworkNode::kMaxQueuedPackets);
  EXPECT_EQ(messages.entries.size(), 1u);
  EXPECT_TRUE(messages.Contains("Maximum buffered sent-packets reached"));
  node.Update();
  EXPECT_EQ(SentByNode().size(), NetworkNode::kMaxQueuedPackets);
}

// A packet to every connection becomes one datagram per connection; the limit counts those, so
// a script cannot queue a flush that grows with the square of its peers.
TEST_F(NodeApiTest, PacketsToEveryConnectionCountOneDatagramPerConnectionAgainstTheLimit) {
  constexpr std::size_t kPeers = 4;
  std::vector<std::unique_ptr<DatagramSocket>> peers;
  // Four peers bound on ports 7101 to 7104, each completing the handshake.
  for (std::uint16_t i = 0; i < kPeers; ++i) {
    peers.push_back(network.CreateSocket());
    peers.back()->Bind(7101 + i);
    ConnectFrom(Peer(FakeNetwork::LoopbackAddress(), 7101 + i));
  }
  ASSERT_EQ(node.GetSizes().connections, kPeers);
  network.sent.clear();
  MessageLog messages;
  messages.Attach(node, 2);
  struct Case {
    const char* name;
    std::function<void()> send;
    std::size_t datagramsEach;
  };
  const PeerAddress except = Peer(FakeNetwork::LoopbackAddress(), 7101);
  const Case cases[] = {
      {"to all", [&] { node.SendToAll("x", 1, 0); }, kPeers},
      {"to all but one", [&] { node.SendToAllExcept(except.address, except.port, "x", 1, 0); }, kPeers - 1},
      {"to one", [&] { node.SendTo(except.address, except.port, "x", 1, 0); }, 1},
  };
  int newcomer = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.entries.clear();
    // Integer division: packets of this kind that fit before the datagram count would pass the
    // cap. The loop tries one more than that, and that extra send is the one refused.
    const std::size_t fit = NetworkNode::kMaxQueuedPackets / c.datagramsEach;
    for (std::size_t i = 0; i <= fit; ++i) c.send();
    EXPECT_EQ(node.GetSizes().outgoing, fit);
    EXPECT_EQ(node.GetSizes().outgoingDatagrams, fit * c.datagramsEach);
    EXPECT_EQ(messages.entries.size(), 1u);
    EXPECT_TRUE(messages.Contains("Maximum buffered sent-packets reached"));

    // The handshake of a new connection is not held to the script's budget.
    node.Connect(("127.0.0." + std::to_string(newcomer++)).c_str(), kPeerPort);
    node.Update();
    const auto sent = SentByNode();
    EXPECT_EQ(sent.size(), fit * c.datagramsEach + 1);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const FakeDatagram& d) { return d.bytes[12] == SYN; }), 1);
    EXPECT_EQ(node.GetSizes().outgoingDatagrams, 0u) << "the budget is the next flush's";
    // Clears the wire record, so the next case counts only its own datagrams.
    network.sent.clear();
  }
}

TEST_F(NodeApiTest, APacketToEveryConnectionWithNoConnectionsStillTakesItsPlace) {
  // Even with no connections, each SendToAll counts one datagram toward the budget, so cap sends
  // fill it.
  for (std::size_t i = 0; i < NetworkNode::kMaxQueuedPackets; ++i) node.SendToAll("x", 1, 0);
  EXPECT_EQ(node.GetSizes().outgoingDatagrams, NetworkNode::kMaxQueuedPackets);
  node.SendToAll("x", 1, 0);
  EXPECT_EQ(node.GetSizes().outgoing, NetworkNode::kMaxQueuedPackets);
  node.Update();
  // The refused send left no datagram behind, and the queued sends had no connection to go to, so
  // nothing is sent.
  EXPECT_TRUE(SentByNode().empty());
}

TEST_F(NodeApiTest, ListsAreReadNewestFirstAndAnsweredWithZeroWhenEmpty) {
  // Every getter answers 0 on an empty list rather than failing.
  EXPECT_EQ(node.GetNextConnectionIP(), 0u);
  EXPECT_EQ(node.GetNextConnectionPort(), 0u);
  EXPECT_EQ(node.GetNextDisconnectionIP(), 0u);
  EXPECT_EQ(node.GetNextDataIP(), 0u);
  EXPECT_EQ(node.GetNextDataPort(), 0u);
  const PeerAddress first = Peer(htonl(0x0A000001), 1), second = Peer(htonl(0x0A000002), 2);
  const PeerAddress listen{FakeNetwork::LoopbackAddress(), kListenPort};
  network.Inject(first, listen, MakeDatagram(SYN));
  network.Inject(second, listen, MakeDatagram(SYN));
  node.Update();
  network.Inject(first, listen, MakeDatagram(ACK));
  network.Inject(second, listen, MakeDatagram(ACK));
  // Both handshakes complete in the same Update. The list then reads second before first, newest
  // first.
  node.Update();
  ASSERT_TRUE(node.HasNewConnection());
  EXPECT_EQ(node.GetNextConnectionIP(), second.address);
  EXPECT_EQ(node.GetNextConnectionPort(), second.port);
  node.PopNextConnection();
  EXPECT_EQ(node.GetNextConnectionIP(), first.address);
  node.PopNextConnection();
  EXPECT_FALSE(node.HasNewConnection());
  node.PopNextConnection();  // popping an empty list is harmless
  EXPECT_TRUE(node.IsConnected());
}

TEST_F(NodeApiTest, DataComesOutOldestFirstWithItsZeroBytes) {
  MessageLog messages;
  messages.Attach(node, 2);
  const PeerAddress listen{FakeNetwork::LoopbackAddress(), kListenPort};
  // The second datagram comes from an address with no connection and still comes out as data,
  // between the other two in arrival order.
  network.Inject(Peer(), listen, MakeDatagram(DATA, std::string("a\0b", 3)));
  network.Inject(Peer(htonl(0x0A000001), 3), listen, MakeDatagram(7, "seven"));
  network.Inject(Peer(), listen, MakeDatagram(DATA));
  node.Update();
  // The Next* getters describe the oldest unread datagram, here the first one injected.
  EXPECT_EQ(node.GetNextDataPort(), kPeerPort);
  EXPECT_EQ(node.ReadData(), std::string("a\0b", 3));
  EXPECT_EQ(node.GetNextDataIP(), htonl(0x0A000001));
  EXPECT_EQ(node.ReadData(), "seven");
  ASSERT_TRUE(node.HasData());  // a bare 16-byte data datagram is an empty payload
  EXPECT_EQ(node.ReadData(), "");
  EXPECT_TRUE(messages.entries.empty());
  // A fourth read finds nothing, returns "" and reports the error that the empty-payload read
  // above did not.
  EXPECT_EQ(node.ReadData(), "");
  EXPECT_TRUE(messages.Contains("node: Attempt to read data from the network node when it has none\n"));
}

// A stranger's flood, half of it runts, waits ahead of a connected peer's datagram: one Update
// takes at most 8192 counted and 8192 rejected datagrams, the next reaches the peer.
TEST_F(NodeApiTest, AFloodIsTakenABoundedAmountPerUpdate) {
  ConnectFrom(Peer());
  const PeerAddress listen{FakeNetwork::LoopbackAddress(), kListenPort};
  const PeerAddress stranger = Peer(FakeNetwork::LoopbackAddress(), 40000);
  constexpr std::size_t kFlood = 20000;
  for (std::size_t i = 0; i < kFlood; ++i) {
    // Odd indices are 3-byte runts, shorter than a header; even ones are valid "flood" data. That
    // makes 10000 of each, followed by the peer's datagram.
    network.Inject(stranger, listen, i % 2 ? std::vector<std::uint8_t>{1, 2, 3} : MakeDatagram(DATA, "flood"));
  }
  network.Inject(Peer(), listen, MakeDatagram(DATA, "peer"));
  MessageLog messages;
  messages.Attach(node, 2);

  node.Update();
  // The first 16384 datagrams alternate, so the per-update limit is reached with 8192 data and
  // 8192 runts.
  EXPECT_EQ(node.GetSizes().data, NetworkNode::kMaxPacketsPerUpdate);
  EXPECT_TRUE(messages.Contains("node: Received too many packets in a single cycle\n"));
  node.Update();
  // Nothing was read in between, so the second Update adds the remaining 1808 flood datagrams and
  // the peer's: 10000 + 1.
  EXPECT_EQ(node.GetSizes().data, kFlood / 2 + 1);
  std::string last;
  while (node.HasData()) last = node.ReadData();
  EXPECT_EQ(last, "peer");
  EXPECT_TRUE(node.IsConnected());
}

struct DebugModeCase {
  std::uint32_t mode;
  bool errors;
  bool traces;
};

class DebugModeTest : public NodeApiTest, public testing::WithParamInterface<DebugModeCase> {};

TEST_P(DebugModeTest, ModeDecidesWhichMessagesAreShown) {
  MessageLog messages;
  messages.Attach(node, GetParam().mode);
  node.ReadData();                         // an error
  node.Connect("127.0.0.1", kPeerPort);    // a trace ("Sent connection SYN")
  bool sawError = false, sawTrace = false;
  for (const auto& entry : messages.entries) {
    (entry.severity == 3 ? sawError : sawTrace) = true;
    // No shown message carries a severity other than 1 or 3.
    EXPECT_TRUE(entry.severity == 1 || entry.severity == 3);
  }
  EXPECT_EQ(sawError, GetParam().errors);
  EXPECT_EQ(sawTrace, GetParam().traces);
  if (GetParam().traces) {
    EXPECT_TRUE(messages.Contains("node: Sent connection SYN\n"));
  }
}

// Modes 0 and 1 show nothing, 2 and 3 show errors only, and 4 shows traces as well.
INSTANTIATE_TEST_SUITE_P(Modes, DebugModeTest,
                         testing::Values(DebugModeCase{0, false, false}, DebugModeCase{1, false, false},
                                         DebugModeCase{2, true, false}, DebugModeCase{3, true, false},
                                         DebugModeCase{4, true, true}));

// A debug name full of conversion specifiers is text, not a format; long texts are cut at the
// 1024-byte message limit.
TEST(NodeMessages, DebugNameIsNeverAFormatAndTextsAreBounded) {
  FakeNetwork network;
  FakeClock clock;
  // The name contains conversion specifiers, so a name used as a format string would corrupt the
  // text.
  NetworkNode percent(kProgramId, kTimeout, "%s%n%x%%", network.CreateSocket(), clock);
  MessageLog messages;
  messages.Attach(percent, 2);
  percent.ReadData();
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].text, "%s%n%x%%: Attempt to read data from the network node when it has none\n");

  const std::string longName(3000, 'n');
  NetworkNode verbose(kProgramId, kTimeout, longName.c_str(), network.CreateSocket(), clock);
  MessageLog longMessages;
  longMessages.Attach(verbose, 2);
  verbose.ReadData();
  ASSERT_EQ(longMessages.entries.size(), 1u);
  // The 3000-byte name fills the 1023 characters on its own, so the rest of the message never
  // appears.
  EXPECT_EQ(longMessages.entries[0].text, longName.substr(0, 1023));
}

TEST(NodeMessages, IPToStringGivesDottedDecimal) {
  // IPToString takes the network-order value that htonl produces, printing its bytes in order.
  EXPECT_EQ(NetworkNode::IPToString(htonl(0x7F000001)), "127.0.0.1");
  EXPECT_EQ(NetworkNode::IPToString(0), "0.0.0.0");
  EXPECT_EQ(NetworkNode::IPToString(0xFFFFFFFF), "255.255.255.255");
  EXPECT_EQ(NetworkNode::IPToString(htonl(0xC0A80A01)), "192.168.10.1");
}

TEST_F(NodeApiTest, ConnectTwiceToOnePeerIsRefused) {
  MessageLog messages;
  messages.Attach(node, 2);
  node.Connect("127.0.0.1", kPeerPort);
  node.Connect("127.0.0.1", kPeerPort);
  EXPECT_TRUE(messages.Contains("node: Attempt to connect to a host/port that was already connected (127.0.0.1 : 7100)\n"));
  node.Update();
  // Only the first Connect's SYN is sent; the refused second one queues nothing.
  EXPECT_EQ(SentByNode().size(), 1u);
}

TEST_F(NodeApiTest, SendBroadcastGoesRawToTheBroadcastAddress) {
  node.SendBroadcast(4000, "hello", 5);
  node.Update();
  const auto sent = SentByNode();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].to, (PeerAddress{0xFFFFFFFF, 4000}));
}

}  // namespace
}  // namespace Nimbic
