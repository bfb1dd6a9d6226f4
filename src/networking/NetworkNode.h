#pragma once
// The engine's UDP endpoint for scripts: one non-blocking socket, a table of connections set up
// with a three-way handshake and kept alive by heartbeats, and three queues the script polls
// (new connections, disconnections, received data). Nothing happens in the background: sends
// are queued and everything goes out and comes in during Update.
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "networking/Clock.h"
#include "networking/Connection.h"
#include "networking/DatagramSocket.h"
#include "networking/PacketQueue.h"
#include "networking/PeerEventList.h"
#include "networking/SimulationPlayer.h"
#include "networking/SimulationRecorder.h"

namespace Nimbic {

class NetworkNode {
 public:
  // Receives every message the debug mode lets through: the text and 1 (trace) or 3 (error).
  using TextCallback = std::function<void(const char* text, int severity)>;

  // The data queue holds at most this many packets; the outgoing queue at most this many
  // datagrams of the script's sending, a packet to every connection counting one per connection.
  static constexpr std::size_t kMaxQueuedPackets = 32768;
  static constexpr std::size_t kMaxPacketsPerUpdate = 8192;
  // Not in the protocol itself: bounds that keep a flood of spoofed peers from exhausting memory.
  static constexpr std::size_t kMaxConnections = 4096;
  static constexpr std::size_t kMaxPeerEvents = 32768;
  static constexpr std::size_t kMaxRejectedPerUpdate = 8192;
  // Handshake and heartbeat packets are queued apart from the script's datagram budget, so a
  // busy script cannot make its peers time out; between two flushes each connection queues only
  // a few, and this bounds them all the same.
  static constexpr std::size_t kMaxQueuedControlPackets = 4 * kMaxConnections;
  // Datagrams handed to the socket at once when flushing.
  static constexpr std::size_t kSendBatch = 256;

  // How full each table and queue is, for callers that watch the caps.
  struct Sizes {
    std::size_t connections = 0;
    std::size_t data = 0;
    std::size_t outgoing = 0;
    std::size_t outgoingDatagrams = 0;  // of the script's sending
    std::size_t newConnections = 0;
    std::size_t disconnections = 0;
  };

  NetworkNode(std::uint32_t programId, float connectionTimeout, const char* debugName);
  // The same node on a socket and clock of the caller's choosing; the clock must outlive it.
  NetworkNode(std::uint32_t programId, float connectionTimeout, const char* debugName,
              std::unique_ptr<DatagramSocket> socket, const Clock& clock);
  ~NetworkNode();
  NetworkNode(const NetworkNode&) = delete;
  NetworkNode& operator=(const NetworkNode&) = delete;

  void SetProgramID(std::uint32_t id);
  void SetTimeoutTime(float seconds);
  void Update();

  void WriteSimulationToFile(const char* file);
  void WritePacketToFile(const char* file);
  void SimulateFromFile(const char* file);
  void SetSimulationsPerFrame(int count);

  void Connect(const char* host, std::uint16_t port);
  bool Listen(std::uint16_t port);
  void Disconnect();
  bool IsConnected() const;
  bool IsListening() const;
  bool IsClosed() const;

  bool HasNewConnection() const;
  std::uint32_t GetNextConnectionIP() const;
  std::uint16_t GetNextConnectionPort() const;
  void PopNextConnection();
  bool HasNewDisconnection() const;
  std::uint32_t GetNextDisconnectionIP() const;
  std::uint16_t GetNextDisconnectionPort() const;
  void PopNextDisconnection();
  bool HasData() const;
  std::uint32_t GetNextDataIP() const;
  std::uint16_t GetNextDataPort() const;

  // data holds every byte the caller has; size is how many to send, or 0xFFFFFFFF for the text
  // up to its first zero byte. A size beyond data is refused rather than read past its end.
  void SendTo(std::uint32_t address, std::uint16_t port, std::string_view data, std::uint32_t size,
              std::uint32_t flags);
  void SendToAll(std::string_view data, std::uint32_t size, std::uint32_t flags);
  void SendToAllExcept(std::uint32_t address, std::uint16_t port, std::string_view data,
                       std::uint32_t size, std::uint32_t flags);
  void SendBroadcast(std::uint16_t port, std::string_view data, std::uint32_t size);
  void SendToRaw(std::uint32_t address, std::uint16_t port, std::string_view data, std::uint32_t size);

  // The oldest payload, zero bytes included; empty (with an error) when there is none.
  std::string ReadData();
  void SetDebugMode(std::uint32_t level);
  void SetTextCallback(TextCallback callback);

  Sizes GetSizes() const;

  static std::string IPToString(std::uint32_t address);

 private:
  using ConnectionTable = std::map<PeerAddress, Connection, PeerAddressOrder>;

  void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Show(int severity, const char* format, va_list args);
  bool ShowsTraces() const { return mDebugMode >= 4; }
  void ReportCapOnce(const char* what);

  void Flush();
  void Route(Packet& packet);
  void SendOnConnection(Packet& packet, ConnectionTable::iterator connection);
  void SendDatagram(Packet& packet, Connection* connection);
  void SubmitBatch();
  void ReceiveLoop();
  void Process(Packet&& packet);
  void KeepAlive();
  void Playback();

  Connection* CreateConnection(PeerAddress peer);
  void QueueControl(PeerAddress peer, Connection& connection, PacketType type);
  void QueueOutgoing(Packet&& packet, bool control);
  // How many datagrams a queued packet will become at the next flush (at least 1: it is held).
  std::size_t DatagramsOf(const Packet& packet) const;
  void MarkConnected(PeerAddress peer, Connection& connection);
  ConnectionTable::iterator Drop(ConnectionTable::iterator connection);
  void AcceptData(Packet&& packet);
  void PushEvent(PeerEventList& list, PeerAddress peer);

  std::unique_ptr<DatagramSocket> mSocket;
  // Datagrams of the current flush, pointing into packets still in the outgoing queue.
  std::vector<OutgoingDatagram> mBatch;
  std::vector<SendResult> mBatchResults;
  const Clock* mClock;
  std::uint8_t mBuffer[kDatagramBufferSize];
  std::uint32_t mProgramId;
  float mTimeout;
  std::string mDebugName;
  std::uint32_t mDebugMode = 1;
  TextCallback mTextCallback;
  ConnectionTable mConnections;
  PacketQueue mData{kMaxQueuedPackets};
  PacketQueue mOutgoing{kMaxQueuedPackets + kMaxQueuedControlPackets};
  std::size_t mOutgoingDatagrams = 0;
  std::size_t mConnectedCount = 0;
  PeerEventList mNewConnections{kMaxPeerEvents};
  PeerEventList mDisconnections{kMaxPeerEvents};
  bool mListening = false;
  SimulationRecorder mRecorder;
  SimulationPlayer mPlayer;
  int mSimulationsPerFrame = 1;
  std::minstd_rand mRandom;
};

}  // namespace Nimbic
