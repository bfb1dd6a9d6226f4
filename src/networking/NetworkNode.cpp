/*
 * Runs a small UDP protocol over one socket: peers connect with a SYN, SYNACK, ACK exchange, stay
 * alive through heartbeats and are dropped when nothing arrives within the timeout. Script calls
 * only queue work; each Update flushes the outgoing queue in send batches, drains the socket
 * through Process into the data queue and the event lists, queues heartbeats, and replays a
 * simulation file if one is open. Connections live in one table keyed by peer address. The
 * recorder receives connections, disconnections, accepted data and one end marker per Update,
 * which playback uses to step a recording.
 */
#include "networking/NetworkNode.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <netdb.h>

#include "engine/Log.h"
#include "networking/ConsoleTextPrinter.h"
#include "networking/MonotonicClock.h"
#include "networking/UdpSocket.h"

namespace Nimbic {
namespace {

// Caps one formatted message, debug name included, at 1023 characters plus the terminator.
constexpr std::size_t kMessageLimit = 1024;
// A size argument with this value means: send up to the first NUL byte of the data.
constexpr std::uint32_t kSizeOfText = 0xFFFFFFFFu;
// All bits set, so it reads the same in network and host byte order.
constexpr std::uint32_t kBroadcastAddress = 0xFFFFFFFFu;

// Copies header and payload out of the shared receive buffer so the buffer can take the next
// datagram; size must be at least kDatagramHeaderSize or the payload range would run backwards.
Packet MakeReceivedPacket(const std::uint8_t* datagram, std::size_t size, PeerAddress from) {
  Packet packet;
  std::memcpy(packet.header.data(), datagram, kDatagramHeaderSize);
  packet.hasHeader = true;
  packet.payload.assign(datagram + kDatagramHeaderSize, datagram + size);
  packet.address = from;
  return packet;
}

// Dotted-decimal first; a name (or the broadcast address, which the dotted reading cannot tell
// from a failure) is looked up and its first IPv4 address taken.
bool ResolveHost(const char* host, std::uint32_t& address) {
  in_addr parsed{};
  // inet_pton returns 1 only for a valid dotted address, and s_addr is already in network order.
  if (inet_pton(AF_INET, host, &parsed) == 1 && parsed.s_addr != kBroadcastAddress) {
    address = parsed.s_addr;
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  // The list getaddrinfo returns must be freed, so every path past this check reaches
  // freeaddrinfo.
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
  bool resolved = false;
  if (found->ai_addr && found->ai_addrlen >= sizeof(sockaddr_in)) {
    sockaddr_in first{};
    std::memcpy(&first, found->ai_addr, sizeof first);
    address = first.sin_addr.s_addr;
    resolved = true;
  }
  freeaddrinfo(found);
  return resolved;
}

// Anything other than the three handshake types is reported as a heartbeat, the only other type
// QueueControl is given.
const char* SentControlTrace(PacketType type) {
  switch (type) {
    case SYN: return "Sent connection SYN\n";
    case SYNACK: return "Sent connection SYNACK\n";
    case ACK: return "Sent connection ACK\n";
    default: return "Sent HEARTBEAT\n";
  }
}

}  // namespace

// The production node: a real UDP socket and the process-wide monotonic clock.
NetworkNode::NetworkNode(std::uint32_t programId, float connectionTimeout, const char* debugName)
    : NetworkNode(programId, connectionTimeout, debugName, std::make_unique<UdpSocket>(),
                  MonotonicClock::Instance()) {}

// mClock keeps the address of the caller's clock, so that clock must outlive the node. A failed
// socket set-up is reported through Error, but the node is still built.
NetworkNode::NetworkNode(std::uint32_t programId, float connectionTimeout, const char* debugName,
                         std::unique_ptr<DatagramSocket> socket, const Clock& clock)
    : mSocket(std::move(socket)),
      mClock(&clock),
      mBuffer{},
      mProgramId(htonl(programId)),
      mTimeout(connectionTimeout),
      mDebugName(debugName ? debugName : ""),
      mTextCallback(PrintToConsole),
      mRandom(std::random_device{}()) {
  const SocketSetup setup = mSocket->Open();
  switch (setup.status) {
    case SocketSetupStatus::CreateFailed:
      Error("Networking: Unable to create socket (Error: %d)\n", setup.error);
      break;
    case SocketSetupStatus::NonBlockingFailed:
      Error("Networking: Unable to set socket to non-blocking\n");
      break;
    case SocketSetupStatus::BroadcastFailed:
      Error("Networking: Unable to set socket to accept broadcasts\n");
      break;
    case SocketSetupStatus::Ok: break;
  }
}

NetworkNode::~NetworkNode() = default;

// Converted to network order like the constructor's ID; control packets already queued keep the ID
// their headers were built with.
void NetworkNode::SetProgramID(std::uint32_t id) { mProgramId = htonl(id); }

void NetworkNode::SetTimeoutTime(float seconds) { mTimeout = seconds; }

// Order matters: packets queued since the last call go out first, then incoming datagrams are
// handled. Heartbeats and handshake replies queued during this call wait for the next Update's
// flush. The end marker comes last, so a recording holds one marker per call.
void NetworkNode::Update() {
  Flush();
  ReceiveLoop();
  KeepAlive();
  Playback();
  mRecorder.WriteUpdateEnd();
}

void NetworkNode::WriteSimulationToFile(const char* file) { mRecorder.Open(file); }

// Writes the oldest unread packet without removing it; with nothing queued, no file is written.
void NetworkNode::WritePacketToFile(const char* file) {
  if (!mData.Empty()) SimulationRecorder::WritePacketFile(file, mData.Front());
}

void NetworkNode::SimulateFromFile(const char* file) { mPlayer.Open(file); }

// 0 pauses playback; a negative count would never meet the replay counter and so replay the
// whole file in one frame, so it counts as 1.
void NetworkNode::SetSimulationsPerFrame(int count) { mSimulationsPerFrame = count < 0 ? 1 : count; }

// The SYN is only queued and goes out on the next Update; the Handshake flag lets it past the
// connected-only check. A full table makes CreateConnection return null after its own report.
void NetworkNode::Connect(const char* host, std::uint16_t port) {
  const char* hostText = host ? host : "";
  PeerAddress peer{0, port};
  if (!ResolveHost(hostText, peer.address)) {
    Error("Invalid host or IP given to Connect (%s)\n", hostText);
    return;
  }
  if (mConnections.count(peer)) {
    Error("Attempt to connect to a host/port that was already connected (%s : %d)\n", hostText, port);
    return;
  }
  Connection* connection = CreateConnection(peer);
  if (!connection) return;
  QueueControl(peer, *connection, SYN);
  connection->state = ConnectionState::SynSent;
}

bool NetworkNode::Listen(std::uint16_t port) {
  if (!mSocket->Bind(port)) {
    Error("Unable to bind on port %d\n", port);
    return false;
  }
  mListening = true;
  return true;
}

// Only clears the listening flag; this method touches neither the socket nor the connection table.
void NetworkNode::Disconnect() { mListening = false; }

// Linear in the table size; true as soon as any connection has finished its handshake.
bool NetworkNode::IsConnected() const {
  for (const auto& [peer, connection] : mConnections) {
    if (connection.state == ConnectionState::Connected) return true;
  }
  return false;
}

bool NetworkNode::IsListening() const { return mListening; }

bool NetworkNode::IsClosed() const { return !IsConnected() && !IsListening(); }

// Both event lists are read newest first: the GetNext and PopNext calls act on the most recently
// pushed peer.
bool NetworkNode::HasNewConnection() const { return !mNewConnections.Empty(); }
std::uint32_t NetworkNode::GetNextConnectionIP() const { return mNewConnections.Newest().address; }
std::uint16_t NetworkNode::GetNextConnectionPort() const { return mNewConnections.Newest().port; }
void NetworkNode::PopNextConnection() { mNewConnections.PopNewest(); }

bool NetworkNode::HasNewDisconnection() const { return !mDisconnections.Empty(); }
std::uint32_t NetworkNode::GetNextDisconnectionIP() const { return mDisconnections.Newest().address; }
std::uint16_t NetworkNode::GetNextDisconnectionPort() const { return mDisconnections.Newest().port; }
void NetworkNode::PopNextDisconnection() { mDisconnections.PopNewest(); }

bool NetworkNode::HasData() const { return !mData.Empty(); }
// These return 0 rather than fail when no data is queued.
std::uint32_t NetworkNode::GetNextDataIP() const { return mData.Empty() ? 0 : mData.Front().address.address; }
std::uint16_t NetworkNode::GetNextDataPort() const { return mData.Empty() ? 0 : mData.Front().address.port; }

// The packet is only queued here; routing by flags happens at the next flush. With kSizeOfText the
// length comes from the data itself.
void NetworkNode::SendTo(std::uint32_t address, std::uint16_t port, std::string_view data,
                         std::uint32_t size, std::uint32_t flags) {
  std::size_t length = size;
  // find returns npos when there is no NUL, so min falls back to the full view: "hi\0x" gives 2
  // and "hello" gives 5.
  if (size == kSizeOfText) length = std::min(data.find('\0'), data.size());
  if (length >= kDatagramBufferSize) {
    Error("Networking: Packet send size too big (attempt to send packet of size %zu, max is %zu)\n",
          length, kDatagramBufferSize);
    return;
  }
  // Lengths 1009 to 1023 pass the first check but fail this one, since 16 bytes go to the header.
  if (length > kMaxPayloadSize) {
    Error("Networking: Packet send size too big for one datagram (attempt to send packet of size "
          "%zu, max is %zu)\n", length, kMaxPayloadSize);
    return;
  }
  // Only an explicit size can exceed the view; a length from kSizeOfText never does.
  if (length > data.size()) {
    Error("Networking: Packet send size larger than the data given (attempt to send %zu bytes "
          "from %zu)\n", length, data.size());
    return;
  }
  Packet packet;
  packet.payload.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
  packet.address = {address, port};
  packet.flags = flags;
  QueueOutgoing(std::move(packet), false);
}

void NetworkNode::SendToAll(std::string_view data, std::uint32_t size, std::uint32_t flags) {
  // Address and port are ignored for ToAll; Route sends one copy on each connection.
  SendTo(0, 0, data, size, flags | ToAll);
}

void NetworkNode::SendToAllExcept(std::uint32_t address, std::uint16_t port, std::string_view data,
                                  std::uint32_t size, std::uint32_t flags) {
  // Here the address names the one connection that Route skips.
  SendTo(address, port, data, size, flags | ToAllExcept);
}

void NetworkNode::SendBroadcast(std::uint16_t port, std::string_view data, std::uint32_t size) {
  // Raw bypasses the connection table, so the datagram needs no handshake and carries counter 0.
  SendTo(kBroadcastAddress, port, data, size, Raw);
}

void NetworkNode::SendToRaw(std::uint32_t address, std::uint16_t port, std::string_view data,
                            std::uint32_t size) {
  SendTo(address, port, data, size, Raw);
}

// Returns the oldest payload and removes it. An empty queue logs an error and yields an empty
// string, which a zero-length payload also yields.
std::string NetworkNode::ReadData() {
  if (mData.Empty()) {
    Error("Attempt to read data from the network node when it has none\n");
    return {};
  }
  const std::vector<std::uint8_t>& payload = mData.Front().payload;
  std::string data(payload.begin(), payload.end());
  mData.Pop();
  return data;
}

void NetworkNode::SetDebugMode(std::uint32_t level) { mDebugMode = level; }

void NetworkNode::SetTextCallback(TextCallback callback) { mTextCallback = std::move(callback); }

// mOutgoingDatagrams is the datagram budget used since the last flush, not a queue length.
NetworkNode::Sizes NetworkNode::GetSizes() const {
  return {mConnections.size(), mData.Size(), mOutgoing.Size(), mOutgoingDatagrams, mNewConnections.Size(),
          mDisconnections.Size()};
}

// The address is taken in network byte order, as the node stores peers.
std::string NetworkNode::IPToString(std::uint32_t address) {
  in_addr value{};
  value.s_addr = address;
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &value, text, sizeof text);
  return text;
}

// Errors are shown only at debug level 2 or higher.
void NetworkNode::Error(const char* format, ...) {
  if (mDebugMode < 2) return;
  va_list args;
  va_start(args, format);
  Show(kErrorSeverity, format, args);
  va_end(args);
}

void NetworkNode::Trace(const char* format, ...) {
  if (!ShowsTraces()) return;
  va_list args;
  va_start(args, format);
  Show(kTraceSeverity, format, args);
  va_end(args);
}

// The debug name is copied in as text, never handed to the formatter.
void NetworkNode::Show(int severity, const char* format, va_list args) {
  // vsnprintf truncates a long message itself. The second cut covers the debug name pushing the
  // total past the limit.
  char message[kMessageLimit];
  std::vsnprintf(message, sizeof message, format, args);
  std::string text = mDebugName;
  text += ": ";
  text += message;
  if (text.size() >= kMessageLimit) text.resize(kMessageLimit - 1);
  if (mTextCallback) mTextCallback(text.c_str(), severity);
}

// Cap reports skip the debug level and the text callback and go to the engine log with the once
// flag.
void NetworkNode::ReportCapOnce(const char* what) { LogText(LogOnce, mDebugName + ": " + what); }

// Packets are routed a batch at a time and stay queued until their datagrams are sent, since
// the batch points into them.
void NetworkNode::Flush() {
  while (!mOutgoing.Empty()) {
    // The batch size is checked before each packet, so one packet to every connection can take it
    // past kSendBatch. Only routed packets are popped, and only after SubmitBatch has used their
    // header and payload pointers.
    std::size_t routed = 0;
    while (routed < mOutgoing.Size() && mBatch.size() < kSendBatch) Route(mOutgoing.At(routed++));
    SubmitBatch();
    for (; routed > 0; --routed) mOutgoing.Pop();
  }
  // Everything queued has been sent, so the whole budget is free again.
  mOutgoingDatagrams = 0;
}

// Flags are tested in priority order: ToAll, then ToAllExcept, then Raw, and otherwise a single
// addressed connection. While a simulation plays back, a send to a peer not in the table is
// dropped without an error.
void NetworkNode::Route(Packet& packet) {
  if (packet.flags & ToAll) {
    for (auto connection = mConnections.begin(); connection != mConnections.end(); ++connection) {
      SendOnConnection(packet, connection);
    }
  } else if (packet.flags & ToAllExcept) {
    // Copied first because SendOnConnection overwrites packet.address with each target in turn.
    const PeerAddress except = packet.address;
    for (auto connection = mConnections.begin(); connection != mConnections.end(); ++connection) {
      if (connection->first != except) SendOnConnection(packet, connection);
    }
  } else if (packet.flags & Raw) {
    SendDatagram(packet, nullptr);
  } else {
    const auto connection = mConnections.find(packet.address);
    if (connection != mConnections.end()) {
      SendOnConnection(packet, connection);
    } else if (!mPlayer.IsOpen()) {
      Error("Attempt to send to an unknown or dropped connection (%s) on port %d\n",
            IPToString(packet.address.address).c_str(), packet.address.port);
    }
  }
}

// Retargets the shared packet at this peer; each batch entry copies the address, so earlier
// entries keep theirs.
void NetworkNode::SendOnConnection(Packet& packet, ConnectionTable::iterator connection) {
  packet.address = connection->first;
  SendDatagram(packet, &connection->second);
}

void NetworkNode::SendDatagram(Packet& packet, Connection* connection) {
  // Until its handshake completes, a connection carries only packets flagged Handshake. Heartbeats
  // lack the flag, but they are queued only for connected peers.
  if (connection && connection->state != ConnectionState::Connected && !(packet.flags & Handshake)) {
    return;
  }
  const std::size_t size = kDatagramHeaderSize + packet.payload.size();
  if (size > kDatagramBufferSize) return;  // SendTo refuses such payloads; never exceed a datagram
  // Data headers are built here, once, from the first connection the packet reaches; later copies
  // of a ToAll packet reuse those same header bytes. Control packets arrive with their headers
  // already built.
  if (!packet.hasHeader) {
    packet.header = BuildDatagramHeader(mProgramId, connection ? connection->sendCounter : 0, 0, DATA);
    packet.hasHeader = true;
  }
  if (ShowsTraces()) {
    Trace("Sending %zu bytes of data to %s on port %d...\n", size,
          IPToString(packet.address.address).c_str(), packet.address.port);
  }
  // The batch holds only pointers into the packet, which is why Flush keeps packets queued until
  // SubmitBatch returns.
  mBatch.push_back({packet.header.data(), packet.payload.data(), packet.payload.size(), packet.address});
  // The counter moves whether or not the send succeeds.
  if (connection) ++connection->sendCounter;
}

void NetworkNode::SubmitBatch() {
  if (mBatch.empty()) return;
  // One result slot per datagram. WouldBlock results are neither reported nor retried here.
  mBatchResults.resize(mBatch.size());
  mSocket->SendBatch(mBatch.data(), mBatch.size(), mBatchResults.data());
  for (const SendResult& result : mBatchResults) {
    if (result.status == SendStatus::Failed) Error("Unknown error in RawSendTo (Error: %d)\n", result.error);
  }
  mBatch.clear();
}

// Reads until the socket would block, with two caps per call: kMaxPacketsPerUpdate accepted
// datagrams and kMaxRejectedPerUpdate rejected ones, so a flood cannot stall Update. A reset or
// failure ends the loop for this update, and later datagrams wait in the socket.
void NetworkNode::ReceiveLoop() {
  std::size_t counted = 0;
  std::size_t rejected = 0;
  for (;;) {
    const ReceiveResult received = mSocket->ReceiveFrom(mBuffer, sizeof mBuffer);
    switch (received.status) {
      case ReceiveStatus::WouldBlock: return;
      // A refusal names the peer only when hasPeer is set. That peer's connection is dropped,
      // which queues a disconnection event.
      case ReceiveStatus::ConnectionReset: {
        Error("Connection to (%s) forcibly closed\n", IPToString(received.from.address).c_str());
        if (received.hasPeer) {
          const auto connection = mConnections.find(received.from);
          if (connection != mConnections.end()) Drop(connection);
        }
        return;
      }
      case ReceiveStatus::Failed:
        Error("Unknown error in ReceiveData (Error: %d)\n", received.error);
        return;
      case ReceiveStatus::Truncated:
        Error("Received data-gram larger than the maximum packet size\n");
        if (++rejected >= kMaxRejectedPerUpdate) return;
        continue;
      case ReceiveStatus::Ok: break;
    }
    // Shorter than a header, so there is no program ID or type to read.
    if (received.size < kDatagramHeaderSize) {
      Error("Received data-gram smaller than the minimum packet size\n");
      if (++rejected >= kMaxRejectedPerUpdate) return;
      continue;
    }
    if (ShowsTraces()) {
      Trace("Received %zu bytes of data from %s on port %d...\n", received.size,
            IPToString(received.from.address).c_str(), received.from.port);
    }
    Process(MakeReceivedPacket(mBuffer, received.size, received.from));
    if (++counted == kMaxPacketsPerUpdate) {
      Error("Received too many packets in a single cycle\n");
      return;
    }
  }
}

// The listening side moves from Created to SynAckSent to Connected on SYN then ACK. The connecting
// side moves from SynSent to Connected on SYNACK. A packet arriving in the wrong state is only
// traced, and types outside 1 to 4 are data whether or not the sender has a connection.
void NetworkNode::Process(Packet&& packet) {
  const PeerAddress peer = packet.address;
  const auto found = mConnections.find(peer);
  Connection* connection = found == mConnections.end() ? nullptr : &found->second;
  // Before the program ID check: any datagram from the peer keeps its connection alive.
  if (connection) connection->lastHeard = mClock->Now();
  if (ReadProgramId(packet.header.data()) != mProgramId) {
    Error("Received data-gram with invalid program ID\n");
    return;
  }
  switch (ReadPacketType(packet.header.data())) {
    case SYN:
      // A SYN from a peer already in the table creates nothing, so a repeated SYN gets no second
      // SYNACK.
      if (connection) {
        Trace("Received duplicate connection SYN\n");
      } else if ((connection = CreateConnection(peer))) {
        Trace("Received connection SYN\n");
        QueueControl(peer, *connection, SYNACK);
        connection->state = ConnectionState::SynAckSent;
      }
      return;
    case SYNACK:
      if (!connection) {
        Trace("Received a connection SYNACK when no connection was initiated\n");
      } else if (connection->state == ConnectionState::SynSent) {
        Trace("Received connection SYNACK\n");
        QueueControl(peer, *connection, ACK);
        MarkConnected(peer, *connection);
      } else {
        Trace("Received a SYNACK out of order\n");
      }
      return;
    case ACK:
      if (!connection) {
        Trace("Received a connection ACK when no connection was initiated\n");
      } else if (connection->state == ConnectionState::SynAckSent) {
        Trace("Received connection ACK\n");
        MarkConnected(peer, *connection);
      } else {
        Trace("Received a ACK out of order\n");
      }
      return;
    case HEARTBEAT:
      if (!connection) {
        Trace("Received a HEARTBEAT when no connection was initiated\n");
      } else if (connection->state == ConnectionState::Connected) {
        Trace("Received connection HEARTBEAT\n");
      } else {
        Trace("Received a HEARTBEAT out of order\n");
      }
      return;
    default: AcceptData(std::move(packet));
  }
}

// Connected peers get a heartbeat once more than a quarter of the timeout has passed since the
// last one: every 2.5 s with a 10 s timeout, so a live peer hears several before it could time
// out. The timeout applies in every state, so an unanswered handshake is dropped too. Drop returns
// the next entry, which keeps the walk valid after erasing.
void NetworkNode::KeepAlive() {
  const float now = mClock->Now();
  for (auto entry = mConnections.begin(); entry != mConnections.end();) {
    Connection& connection = entry->second;
    if (connection.state == ConnectionState::Connected && now - connection.lastHeartbeat > mTimeout * 0.25f) {
      QueueControl(entry->first, connection, HEARTBEAT);
      connection.lastHeartbeat = now;
    }
    if (now - connection.lastHeard >= mTimeout) {
      Trace("Connection with IP (%s) and port %d dropped due to timeout\n",
            IPToString(entry->first.address).c_str(), entry->first.port);
      entry = Drop(entry);
    } else {
      ++entry;
    }
  }
}

// Replays records through the same paths live traffic takes: connection events go straight onto
// the lists, packets go through Process. mSimulationsPerFrame counts recorded updates, so 3
// replays up to three end markers per call, and end of file stops early. mBuffer can be reused
// because ReceiveLoop has finished and packets are copied out of it.
void NetworkNode::Playback() {
  if (!mPlayer.IsOpen() || mSimulationsPerFrame == 0) return;
  int replayed = 0;
  for (;;) {
    const SimulationRecord record = mPlayer.Next(mBuffer);
    switch (record.kind) {
      case SimulationRecord::ConnectionRecord: PushEvent(mNewConnections, record.peer); break;
      case SimulationRecord::DisconnectionRecord: PushEvent(mDisconnections, record.peer); break;
      case SimulationRecord::PacketRecord:
        Process(MakeReceivedPacket(mBuffer, record.size, record.peer));
        break;
      case SimulationRecord::UpdateEndRecord:
        if (++replayed == mSimulationsPerFrame) return;
        break;
      case SimulationRecord::EndOfFile: return;
    }
  }
}

// Callers first make sure the peer is not already in the table. The send counter starts at a
// random value in 0 to 32767. Both timestamps start now, so a new connection gets a full timeout
// before it can be dropped.
Connection* NetworkNode::CreateConnection(PeerAddress peer) {
  if (mConnections.size() >= kMaxConnections) {
    ReportCapOnce("Connection table full, new connections are refused\n");
    return nullptr;
  }
  const float now = mClock->Now();
  Connection connection;
  connection.sendCounter = std::uniform_int_distribution<std::uint32_t>(0, 32767)(mRandom);
  connection.lastHeard = now;
  connection.lastHeartbeat = now;
  return &mConnections.emplace(peer, connection).first->second;
}

// The header is built now, with the counter as it stands before SendDatagram advances it. Control
// packets skip the datagram budget but can still be refused when the outgoing queue is full.
void NetworkNode::QueueControl(PeerAddress peer, Connection& connection, PacketType type) {
  Packet packet;
  packet.header = BuildDatagramHeader(mProgramId, connection.sendCounter, connection.reserved, type);
  packet.hasHeader = true;
  packet.address = peer;
  if (type != HEARTBEAT) packet.flags = Handshake;
  QueueOutgoing(std::move(packet), true);
  Trace("%s", SentControlTrace(type));
}

// The budget counts datagrams: a packet to every connection costs what it sends, so a script
// answering each newcomer with a packet to everyone cannot queue work that grows with the square
// of its peers.
void NetworkNode::QueueOutgoing(Packet&& packet, bool control) {
  const std::size_t datagrams = control ? 1 : DatagramsOf(packet);
  // A packet whose datagrams would take the count past kMaxQueuedPackets is refused whole, never
  // partly queued.
  const bool overBudget = !control && mOutgoingDatagrams + datagrams > kMaxQueuedPackets;
  if (overBudget || !mOutgoing.Push(std::move(packet))) {
    Error("Maximum buffered sent-packets reached (please reduce the rate at which you are sending "
          "packets!)\n");
    return;
  }
  if (!control) mOutgoingDatagrams += datagrams;
}

// Until the next flush only the script's own Connect changes the table, adding connections that
// are not yet connected, so the count made now is what is sent then (give or take those, for a
// packet that carries the handshake flag).
std::size_t NetworkNode::DatagramsOf(const Packet& packet) const {
  // Five connections, three connected: a ToAllExcept packet excluding a connected peer costs 2, or
  // 4 with the Handshake flag. The result is at least 1, so a packet to an empty table still uses
  // budget.
  if (!(packet.flags & (ToAll | ToAllExcept))) return 1;
  const bool anyState = packet.flags & Handshake;
  std::size_t count = anyState ? mConnections.size() : mConnectedCount;
  if (!(packet.flags & ToAll)) {
    const auto except = mConnections.find(packet.address);
    if (except != mConnections.end() && (anyState || except->second.state == ConnectionState::Connected)) --count;
  }
  return std::max<std::size_t>(count, 1);
}

// mConnectedCount rises only here and falls only in Drop for a connected entry, so it equals the
// number of Connected entries, which DatagramsOf relies on.
void NetworkNode::MarkConnected(PeerAddress peer, Connection& connection) {
  connection.state = ConnectionState::Connected;
  ++mConnectedCount;
  PushEvent(mNewConnections, peer);
  mRecorder.WriteConnection(peer);
}

// Every drop, whether by timeout or reset, queues and records a disconnection, even for a
// connection that never finished its handshake.
NetworkNode::ConnectionTable::iterator NetworkNode::Drop(ConnectionTable::iterator connection) {
  if (connection->second.state == ConnectionState::Connected) --mConnectedCount;
  PushEvent(mDisconnections, connection->first);
  mRecorder.WriteDisconnection(connection->first);
  return mConnections.erase(connection);
}

// Only accepted data is recorded, so a packet refused by a full queue is also missing from a
// recording.
void NetworkNode::AcceptData(Packet&& packet) {
  if (mData.IsFull()) {
    Error("Maximum buffered receive-packets reached (please read the data out!)\n");
    return;
  }
  mRecorder.WritePacket(packet);
  mData.Push(std::move(packet));
}

// A full list drops the event, and the report goes through the once-only log path.
void NetworkNode::PushEvent(PeerEventList& list, PeerAddress peer) {
  if (!list.Push(peer)) {
    ReportCapOnce(&list == &mNewConnections ? "New-connection list full, events are dropped\n"
                                            : "Disconnection list full, events are dropped\n");
  }
}

}  // namespace Nimbic
