// The protocol under a misbehaving network: each case injects one kind of fault through the
// in-process network (seeded, so runs repeat) and compares what both scripts would observe.
#include <gtest/gtest.h>

#include <functional>

#include "NodeHarness.h"

namespace Nimbic {
namespace {

struct FaultCase {
  const char* name;
  std::function<Observed(NodeHarness&)> scenario;
  Observed expected;
};

// Connect, let the handshake run, send five messages each way, then watch for `seconds` more.
std::function<Observed(NodeHarness&)> HandshakeThenData(std::function<void(FakeNetwork::Faults&)> inject,
                                                        float seconds) {
  return [inject, seconds](NodeHarness& h) {
    inject(h.network.faults);
    h.a.Connect("127.0.0.1", kListenPort);
    h.RunFor(1.0f);
    h.SendEachWay(5);
    h.RunFor(seconds);
    return h.Observe();
  };
}

// The handshake completed at time 0 with no clock movement, so the boundaries are exact.
void ConnectAtTimeZero(NodeHarness& h) {
  h.a.Connect("127.0.0.1", kListenPort);
  h.Run(5, 0.0f);
}

std::function<Observed(NodeHarness&)> UpdatesAt(std::vector<float> times) {
  return [times](NodeHarness& h) {
    ConnectAtTimeZero(h);
    // B falls silent: nothing it sends arrives any more.
    h.network.faults.drop = [](const FakeDatagram& d) { return d.from.port == kListenPort; };
    for (float time : times) {
      h.clock.Set(time);
      h.Run(1, 0.0f);
    }
    h.Run(1, 0.0f);  // puts the last queued control datagrams on the wire
    return h.Observe();
  };
}

void InjectData(NodeHarness& h, PeerAddress from, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) h.network.Inject(from, h.ListenerAddress(), MakeDatagram(DATA, "x"));
}

const PeerAddress kStranger{htonl(0x0A000001), 999};

const FaultCase kCases[] = {
    {"NoFault", HandshakeThenData([](auto&) {}, 9.0f),
     {.aConnected = true, .bConnected = true, .aNew = 1, .bNew = 1, .aData = 5, .bData = 5, .heartbeats = 16}},
    // The half-open record on the initiator times out; the listener never heard of it.
    {"LostSyn", HandshakeThenData([](auto& f) { f.drop = DropFirst(SYN); }, 4.0f),
     {.aDropped = 1}},
    // Both half-open records time out; neither side ever reported a connection.
    {"LostSynAck", HandshakeThenData([](auto& f) { f.drop = DropFirst(SYNACK); }, 4.0f),
     {.aDropped = 1, .bDropped = 1}},
    // The initiator is connected and its data arrives; the listener stays half-open and sends
    // nothing, so the initiator times out first and the listener T after the last heartbeat.
    {"LostAck", HandshakeThenData([](auto& f) { f.drop = DropFirst(ACK); }, 9.0f),
     {.aNew = 1, .aDropped = 1, .bDropped = 1, .bData = 5, .heartbeats = 3}},
    // Every datagram twice: one connection each side, but data is not deduplicated.
    {"DuplicatedDatagrams", HandshakeThenData([](auto& f) { f.duplicate = 1.0; }, 1.0f),
     {.aConnected = true, .bConnected = true, .aNew = 1, .bNew = 1, .aData = 10, .bData = 10, .heartbeats = 2}},
    {"ReorderedDatagrams", HandshakeThenData([](auto& f) { f.reorder = 0.5; }, 1.0f),
     {.aConnected = true, .bConnected = true, .aNew = 1, .bNew = 1, .aData = 5, .bData = 5, .heartbeats = 2}},
    // Control datagrams from a peer without a connection change nothing; its data is delivered;
    // a wrong program ID is dropped.
    {"SpoofedSources",
     [](NodeHarness& h) {
       ConnectAtTimeZero(h);
       for (std::uint8_t type : {SYNACK, ACK, HEARTBEAT}) h.network.Inject(kStranger, h.ListenerAddress(), MakeDatagram(type));
       h.network.Inject(kStranger, h.ListenerAddress(), MakeDatagram(DATA, "x", kProgramId + 1));
       h.network.Inject(kStranger, h.ListenerAddress(), MakeDatagram(7, "seven"));
       h.Run(2, 0.0f);
       return h.Observe();
     },
     {.aConnected = true, .bConnected = true, .aNew = 1, .bNew = 1, .bData = 1}},
    // A flood of spoofed SYNs fills the table to its cap: the genuine peer is refused until the
    // half-open records time out, then it gets in.
    {"SpoofedSynFlood",
     [](NodeHarness& h) {
       for (std::uint32_t i = 0; i < NetworkNode::kMaxConnections + 500; ++i) {
         h.network.Inject({htonl(0x0A000000 + i), 4000}, h.ListenerAddress(), MakeDatagram(SYN));
       }
       h.Run(1);
       EXPECT_EQ(h.b.GetSizes().connections, NetworkNode::kMaxConnections);
       h.a.Connect("127.0.0.1", kListenPort);
       h.RunFor(5.0f);
       h.a.Connect("127.0.0.1", kListenPort);
       h.RunFor(1.0f);
       return h.Observe();
     },
     {.aConnected = true, .bConnected = true, .aNew = 1, .bNew = 1, .aDropped = 1,
      .bDropped = NetworkNode::kMaxConnections}},
    {"BurstBeyondPerUpdateLimit",
     [](NodeHarness& h) {
       InjectData(h, kStranger, NetworkNode::kMaxPacketsPerUpdate + 10);
       h.b.Update();
       return h.Observe();
     },
     {.bData = NetworkNode::kMaxPacketsPerUpdate}},
    {"BurstFinishesNextUpdate",
     [](NodeHarness& h) {
       InjectData(h, kStranger, NetworkNode::kMaxPacketsPerUpdate + 10);
       h.b.Update();
       h.b.Update();
       return h.Observe();
     },
     {.bData = NetworkNode::kMaxPacketsPerUpdate + 10}},
    // Unread data stops at the queue cap; the excess is dropped, not buffered.
    {"FullDataQueue",
     [](NodeHarness& h) {
       InjectData(h, kStranger, NetworkNode::kMaxQueuedPackets + 5);
       for (int i = 0; i < 6; ++i) h.b.Update();
       return h.Observe();
     },
     {.bData = NetworkNode::kMaxQueuedPackets}},
    // Heartbeats go out only once more than a quarter of T has passed.
    {"HeartbeatAtExactlyQuarterTimeout", UpdatesAt({1.0f}),
     {.aConnected = true, .bConnected = true, .aNew = 1, .bNew = 1}},
    {"HeartbeatJustAfterQuarterTimeout", UpdatesAt({1.0625f}),
     {.aConnected = true, .bConnected = true, .aNew = 1, .bNew = 1, .heartbeats = 2}},
    // The silent peer is kept until T has fully passed and dropped at exactly T; B, which keeps
    // hearing A's heartbeats, stays.
    {"TimeoutJustBeforeT", UpdatesAt({3.0f, 3.9375f}),
     {.aConnected = true, .bConnected = true, .aNew = 1, .bNew = 1, .heartbeats = 2}},
    {"TimeoutAtExactlyT", UpdatesAt({3.0f, 4.0f}),
     {.bConnected = true, .aNew = 1, .bNew = 1, .aDropped = 1, .heartbeats = 2}},
};

class NetworkFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(NetworkFaultTest, ScriptsObserveTheExpectedEvents) {
  NodeHarness harness(/*seed=*/42);
  EXPECT_EQ(GetParam().scenario(harness), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, NetworkFaultTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Nimbic
