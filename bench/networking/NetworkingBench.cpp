// Loopback only: one-way message rate and round-trip latency of two network nodes beside two
// ENet hosts sending unreliable unsequenced packets with throttling off, for 16, 256 and
// 1008-byte payloads. The same update cadence on both: one node Update or one ENet service
// call sends what was queued, and the receiving side is polled back to back. Every run is
// bounded in iterations and in time. Both sides ask the kernel for the same socket buffers
// (ENet's own default is 256 KiB, too small for a burst of 1008-byte datagrams); the sizes the
// kernel granted are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <enet/enet.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "networking/MonotonicClock.h"
#include "LoopbackPort.h"
#include "networking/NetworkNode.h"
#include "networking/UdpSocket.h"

namespace {

using namespace Nimbic;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kProgramId = 0x4E494D42;
constexpr int kBatch = 256;
constexpr auto kBatchDeadline = std::chrono::milliseconds(200);
constexpr int kRateBatches = 100;
constexpr int kRoundTrips = 2000;

// Sorts the caller's vector in place, then reads the median at index size/2 and the 99th
// percentile at size*99/100, capped at the last index. With 2000 samples these are indices 1000
// and 1980; with one sample both are index 0. An empty vector sets no counters at all.
void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// Reads the buffer sizes the kernel actually granted to the given socket. The getsockopt results
// are not checked, so a failed call reports 0.
void ReportBuffers(benchmark::State& state, int socket) {
  int receive = 0, send = 0;
  socklen_t length = sizeof receive;
  getsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receive, &length);
  length = sizeof send;
  getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &send, &length);
  state.counters["rcvbuf"] = receive;
  state.counters["sndbuf"] = send;
}

// Two connected nodes on 127.0.0.1.
struct NodePair {
  // The sender's socket is created here so that a raw pointer to it can be kept before the
  // unique_ptr moves into the node. BM_NodeMessageRate later reads the granted buffer sizes
  // through that pointer.
  NodePair() {
    auto senderSocket = std::make_unique<UdpSocket>();
    socket = senderSocket.get();
    sender = std::make_unique<NetworkNode>(kProgramId, 30.0f, "sender", std::move(senderSocket),
                                           MonotonicClock::Instance());
    receiver = std::make_unique<NetworkNode>(kProgramId, 30.0f, "receiver");
    const std::uint16_t port = FreeLoopbackPort();
    receiver->Listen(port);
    sender->Connect("127.0.0.1", port);
    // Both nodes are updated in turn until each reports a connection, for at most two seconds. If
    // the deadline passes, Connected() returns false and the benchmarks skip with an error instead
    // of measuring.
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (!(sender->IsConnected() && receiver->IsConnected()) && Clock::now() < deadline) {
      sender->Update();
      receiver->Update();
    }
    // Stored in network byte order, as htonl gives it, and passed as the destination address to
    // SendTo in both directions.
    receiverAddress = htonl(INADDR_LOOPBACK);
    receiverPort = port;
    // Read after the handshake. BM_NodeRoundTrip sends the receiver's reply to this port on the
    // same loopback address.
    senderPort = receiver->GetNextConnectionPort();
  }
  bool Connected() const { return sender->IsConnected() && receiver->IsConnected(); }

  UdpSocket* socket;
  std::unique_ptr<NetworkNode> sender;
  std::unique_ptr<NetworkNode> receiver;
  std::uint32_t receiverAddress = 0;
  std::uint16_t receiverPort = 0;
  std::uint16_t senderPort = 0;
};

// Each iteration queues kBatch messages, sends them all with a single sender Update, then polls
// the receiver back to back until the whole batch arrives or kBatchDeadline passes. Items
// processed counts only the messages that arrived, and "lost" is sent minus received.
void BM_NodeMessageRate(benchmark::State& state) {
  NodePair pair;
  if (!pair.Connected()) return state.SkipWithError("nodes did not connect");
  const std::string payload(static_cast<std::size_t>(state.range(0)), 'n');
  std::int64_t received = 0, sent = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      pair.sender->SendTo(pair.receiverAddress, pair.receiverPort, payload, static_cast<std::uint32_t>(payload.size()), 0);
    }
    sent += kBatch;
    pair.sender->Update();
    int batchReceived = 0;
    const auto deadline = Clock::now() + kBatchDeadline;
    while (batchReceived < kBatch && Clock::now() < deadline) {
      pair.receiver->Update();
      while (pair.receiver->HasData()) {
        benchmark::DoNotOptimize(pair.receiver->ReadData());
        ++batchReceived;
      }
    }
    received += batchReceived;
  }
  state.SetItemsProcessed(received);
  state.counters["lost"] = static_cast<double>(sent - received);
  const UdpSocket::BufferSizes granted = pair.socket->GetBufferSizes();
  state.counters["rcvbuf"] = granted.receive;
  state.counters["sndbuf"] = granted.send;
}

// The clock starts before the send, and both legs share one 200 ms deadline. An iteration that
// times out on either leg records no sample. It shows up only in "lost", which is the number of
// iterations minus the number of samples.
void BM_NodeRoundTrip(benchmark::State& state) {
  NodePair pair;
  if (!pair.Connected()) return state.SkipWithError("nodes did not connect");
  const std::string payload(static_cast<std::size_t>(state.range(0)), 'r');
  const auto size = static_cast<std::uint32_t>(payload.size());
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    const auto deadline = start + kBatchDeadline;
    pair.sender->SendTo(pair.receiverAddress, pair.receiverPort, payload, size, 0);
    pair.sender->Update();
    while (!pair.receiver->HasData() && Clock::now() < deadline) pair.receiver->Update();
    if (!pair.receiver->HasData()) continue;
    pair.receiver->ReadData();
    pair.receiver->SendTo(pair.receiverAddress, pair.senderPort, payload, size, 0);
    pair.receiver->Update();
    while (!pair.sender->HasData() && Clock::now() < deadline) pair.sender->Update();
    if (!pair.sender->HasData()) continue;
    pair.sender->ReadData();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["lost"] = static_cast<double>(state.iterations()) - static_cast<double>(micros.size());
  ReportLatencies(state, micros);
}

// Two ENet hosts on 127.0.0.1 with the packet throttle pinned at its full value.
struct EnetPair {
  // The server binds to loopback with port 0, so the kernel picks the port. Each host allows one
  // peer and one channel, with bandwidth arguments of 0, which ENet treats as unlimited.
  EnetPair() {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = 0;
    server = enet_host_create(&address, 1, 1, 0, 0);
    client = enet_host_create(nullptr, 1, 1, 0, 0);
    // If either host fails to be created, the constructor returns early with the peers still null,
    // so Connected() reports false.
    if (!server || !client) return;
    for (ENetHost* host : {server, client}) {
      enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, UdpSocket::kRequestedBufferSize);
      enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, UdpSocket::kRequestedBufferSize);
    }
    // The server's socket address is read back here, because the port was chosen only when the
    // socket was bound.
    enet_socket_get_address(server->socket, &address);
    enet_address_set_host_ip(&address, "127.0.0.1");
    clientPeer = enet_host_connect(client, &address, 1, 0);
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    ENetEvent event;
    // Both hosts are serviced with a zero timeout until the server has seen the CONNECT event and
    // the client peer's state is CONNECTED. Any packet that arrives during the handshake is
    // destroyed so it does not leak.
    while ((!serverPeer || clientPeer->state != ENET_PEER_STATE_CONNECTED) && Clock::now() < deadline) {
      if (enet_host_service(client, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      if (enet_host_service(server, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) serverPeer = event.peer;
    }
    if (serverPeer && clientPeer->state == ENET_PEER_STATE_CONNECTED) {
      // With zero acceleration and deceleration, the throttle value set just below never moves.
      // Unsequenced unreliable packets are then never dropped by the throttle.
      enet_peer_throttle_configure(clientPeer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
      enet_peer_throttle_configure(serverPeer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
      clientPeer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
      serverPeer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
      // Sends the throttle changes to the peers right away instead of waiting for the next service
      // call.
      enet_host_flush(client);
      enet_host_flush(server);
    }
  }
  // Either host may be null if its creation failed in the constructor.
  ~EnetPair() {
    if (client) enet_host_destroy(client);
    if (server) enet_host_destroy(server);
  }
  bool Connected() const { return serverPeer && clientPeer && clientPeer->state == ENET_PEER_STATE_CONNECTED; }

  // Services host once without waiting; true when it handed over a data packet.
  static bool ReceiveOne(ENetHost* host) {
    ENetEvent event;
    // Each call handles at most one event. Connect events, disconnect events and a service call
    // with nothing pending all return false. A received packet is destroyed at once, because only
    // its arrival is counted.
    if (enet_host_service(host, &event, 0) <= 0) return false;
    if (event.type != ENET_EVENT_TYPE_RECEIVE) return false;
    enet_packet_destroy(event.packet);
    return true;
  }

  ENetHost* server = nullptr;
  ENetHost* client = nullptr;
  ENetPeer* clientPeer = nullptr;
  ENetPeer* serverPeer = nullptr;
};

// This mirrors BM_NodeMessageRate: each packet is created and queued with enet_peer_send, then a
// single client service call sends the whole batch.
void BM_EnetMessageRate(benchmark::State& state) {
  EnetPair pair;
  if (!pair.Connected()) return state.SkipWithError("ENet hosts did not connect");
  const std::string payload(static_cast<std::size_t>(state.range(0)), 'e');
  std::int64_t received = 0, sent = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      enet_peer_send(pair.clientPeer, 0,
                     enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_UNSEQUENCED));
    }
    sent += kBatch;
    EnetPair::ReceiveOne(pair.client);  // one service call sends, as one Update does for a node
    int batchReceived = 0;
    const auto deadline = Clock::now() + kBatchDeadline;
    // Each pass makes one service call per host. The server returns at most one packet per call,
    // so a batch of 256 needs at least 256 passes.
    while (batchReceived < kBatch && Clock::now() < deadline) {
      if (EnetPair::ReceiveOne(pair.server)) ++batchReceived;
      EnetPair::ReceiveOne(pair.client);  // the same cadence as the nodes: both sides serviced
    }
    received += batchReceived;
  }
  state.SetItemsProcessed(received);
  state.counters["lost"] = static_cast<double>(sent - received);
  ReportBuffers(state, pair.client->socket);
}

// Both sends go through one service call on the sending host, and then the other host is polled
// until a packet arrives or the shared deadline passes.
void BM_EnetRoundTrip(benchmark::State& state) {
  EnetPair pair;
  if (!pair.Connected()) return state.SkipWithError("ENet hosts did not connect");
  const std::string payload(static_cast<std::size_t>(state.range(0)), 'r');
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    const auto deadline = start + kBatchDeadline;
    enet_peer_send(pair.clientPeer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_UNSEQUENCED));
    EnetPair::ReceiveOne(pair.client);
    bool arrived = false;
    while (!(arrived = EnetPair::ReceiveOne(pair.server)) && Clock::now() < deadline) {}
    if (!arrived) continue;
    enet_peer_send(pair.serverPeer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_UNSEQUENCED));
    EnetPair::ReceiveOne(pair.server);
    arrived = false;
    while (!(arrived = EnetPair::ReceiveOne(pair.client)) && Clock::now() < deadline) {}
    if (!arrived) continue;
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["lost"] = static_cast<double>(state.iterations()) - static_cast<double>(micros.size());
  ReportLatencies(state, micros);
}

}  // namespace

// The iteration counts are fixed: 100 batches of 256 messages, or 2000 round trips. Real time is
// used because most of each iteration is spent waiting on the sockets, not on the CPU.
BENCHMARK(BM_NodeMessageRate)->Arg(16)->Arg(256)->Arg(1008)->Iterations(kRateBatches)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnetMessageRate)->Arg(16)->Arg(256)->Arg(1008)->Iterations(kRateBatches)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NodeRoundTrip)->Arg(16)->Arg(256)->Arg(1008)->Iterations(kRoundTrips)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnetRoundTrip)->Arg(16)->Arg(256)->Arg(1008)->Iterations(kRoundTrips)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ENet must be initialised before any EnetPair creates a host. If initialisation fails, no
// benchmark runs and the program returns 1.
int main(int argc, char** argv) {
  if (enet_initialize() != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  enet_deinitialize();
  return 0;
}
