#pragma once
// The node's IPv4 UDP socket: non-blocking, broadcast enabled, large buffers, and ICMP errors
// routed to the error queue so a refused peer can be named.
#include <cstdint>
#include <memory>

#include "networking/DatagramSocket.h"

namespace Nimbic {

class UdpSocket final : public DatagramSocket {
 public:
  // The receive and send buffer sizes asked of the kernel.
  static constexpr int kRequestedBufferSize = 4 * 1024 * 1024;

  // What the kernel granted for the buffers after asking for kRequestedBufferSize each.
  struct BufferSizes {
    int receive = 0;
    int send = 0;
  };

  UdpSocket();
  ~UdpSocket() override;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  SocketSetup Open() override;
  bool Bind(std::uint16_t port) override;
  void SendBatch(const OutgoingDatagram* datagrams, std::size_t count, SendResult* results) override;
  ReceiveResult ReceiveFrom(std::uint8_t* buffer, std::size_t capacity) override;

  BufferSizes GetBufferSizes() const;

 private:
  struct ReadAhead;

  SendResult SendFailure(int error);
  ReceiveResult ReadErrorQueue();
  ReceiveResult ServeReadAhead(std::uint8_t* buffer, std::size_t capacity);

  int mSocket = -1;
  // Datagrams fetched together by one recvmmsg call and handed out one at a time, so a busy
  // socket costs one system call per batch instead of one per datagram.
  std::unique_ptr<ReadAhead> mReadAhead;
  // A send picked up the pending ICMP error; its details wait in the error queue.
  bool mErrorPending = false;
};

}  // namespace Nimbic
