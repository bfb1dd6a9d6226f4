/*
 * Wraps a Linux UDP socket. Open makes it non-blocking, lets it send broadcasts and turns on error
 * reporting. SendBatch sends many datagrams per system call, each one gathered from a separate
 * header and payload. ReceiveFrom pulls up to 32 datagrams at a time into a read-ahead store and
 * hands them out one per call. Any send failure other than would-block sets mErrorPending, so the
 * next receive that finds the store empty reads the socket's error queue first. That read turns a
 * refused datagram into a ConnectionReset that names the peer it was sent to.
 */
#include "networking/UdpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "networking/DatagramHeader.h"

namespace Nimbic {
namespace {

// The read-ahead store holds this many full-size slots, so the constructor allocates it on the
// heap rather than putting it inside the object.
constexpr unsigned kReadAheadCount = 32;
constexpr unsigned kSendChunk = 64;

bool IsWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

struct UdpSocket::ReadAhead {
  struct Slot {
    sockaddr_in from;
    iovec part;
    std::uint8_t bytes[kDatagramBufferSize];  // larger datagrams are reported truncated
  };
  Slot slots[kReadAheadCount];
  mmsghdr headers[kReadAheadCount];
  unsigned next = 0;
  unsigned count = 0;
  // The last batch came back short, so the socket was empty then: the caller is told so once
  // the batch is used up, without another system call. Later arrivals wait for the next update.
  bool drained = false;
};

// Each header points at its own slot's address and buffer for its whole life, so recvmmsg can
// refill every slot without setting them up again; only the name length has to be reset before
// each call.
UdpSocket::UdpSocket() : mReadAhead(std::make_unique<ReadAhead>()) {
  ReadAhead& ahead = *mReadAhead;
  for (unsigned i = 0; i < kReadAheadCount; ++i) {
    ReadAhead::Slot& slot = ahead.slots[i];
    slot.part = {slot.bytes, sizeof slot.bytes};
    ahead.headers[i] = {};
    ahead.headers[i].msg_hdr.msg_name = &slot.from;
    ahead.headers[i].msg_hdr.msg_iov = &slot.part;
    ahead.headers[i].msg_hdr.msg_iovlen = 1;
  }
}

UdpSocket::~UdpSocket() {
  // A negative descriptor has nothing to close.
  if (mSocket >= 0) close(mSocket);
}

SocketSetup UdpSocket::Open() {
  mSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  // When a later step fails, the descriptor is already stored in mSocket, so the destructor still
  // closes it.
  if (mSocket < 0) return {SocketSetupStatus::CreateFailed, errno};
  const int flags = fcntl(mSocket, F_GETFL, 0);
  if (flags < 0 || fcntl(mSocket, F_SETFL, flags | O_NONBLOCK) < 0) {
    return {SocketSetupStatus::NonBlockingFailed, errno};
  }
  const int on = 1;
  // Linux refuses to send to a broadcast address unless this option is set, and SendBroadcast
  // depends on it.
  if (setsockopt(mSocket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) < 0) {
    return {SocketSetupStatus::BroadcastFailed, errno};
  }
  // The kernel may grant less than asked (net.core.rmem_max); a smaller buffer still works.
  setsockopt(mSocket, SOL_SOCKET, SO_RCVBUF, &kRequestedBufferSize, sizeof kRequestedBufferSize);
  setsockopt(mSocket, SOL_SOCKET, SO_SNDBUF, &kRequestedBufferSize, sizeof kRequestedBufferSize);
  // Without it Linux never reports port-unreachable on an unconnected UDP socket.
  setsockopt(mSocket, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
  return {};
}

bool UdpSocket::Bind(std::uint16_t port) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  // The socket binds on every local interface.
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(port);
  return bind(mSocket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

void UdpSocket::SendBatch(const OutgoingDatagram* datagrams, std::size_t count, SendResult* results) {
  mmsghdr headers[kSendChunk];
  iovec parts[kSendChunk][2];
  sockaddr_in addresses[kSendChunk];
  // Work goes in chunks of 64 so the arrays on the stack stay a fixed size; a count of 150 is sent
  // as chunks of 64, 64 and 22.
  for (std::size_t start = 0; start < count; start += kSendChunk) {
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(kSendChunk, count - start));
    for (unsigned i = 0; i < chunk; ++i) {
      const OutgoingDatagram& datagram = datagrams[start + i];
      addresses[i] = {};
      addresses[i].sin_family = AF_INET;
      addresses[i].sin_addr.s_addr = datagram.to.address;
      addresses[i].sin_port = htons(datagram.to.port);
      // The header and the payload go out as two parts of one datagram, so nothing is copied;
      // sendmmsg only reads through these pointers.
      parts[i][0] = {const_cast<std::uint8_t*>(datagram.header), kDatagramHeaderSize};
      parts[i][1] = {const_cast<std::uint8_t*>(datagram.payload), datagram.payloadSize};
      headers[i] = {};
      headers[i].msg_hdr.msg_name = &addresses[i];
      headers[i].msg_hdr.msg_namelen = sizeof addresses[i];
      headers[i].msg_hdr.msg_iov = parts[i];
      // A datagram with no payload is sent as its header alone.
      headers[i].msg_hdr.msg_iovlen = datagram.payloadSize ? 2 : 1;
    }
    unsigned done = 0;
    while (done < chunk) {
      // sendmmsg may send fewer datagrams than it is given, so the loop starts again at the first
      // one left unsent. A result of zero counts as a would-block failure for that datagram, so
      // every pass moves done forward by at least one and the loop always ends.
      const int sent = sendmmsg(mSocket, headers + done, chunk - done, 0);
      if (sent > 0) {
        for (int i = 0; i < sent; ++i) results[start + done + i] = {};
        done += static_cast<unsigned>(sent);
      } else {
        // The first unsent datagram failed; it is not retried, the rest are tried on.
        results[start + done] = SendFailure(sent < 0 ? errno : EAGAIN);
        ++done;
      }
    }
  }
}

SendResult UdpSocket::SendFailure(int error) {
  if (IsWouldBlock(error)) return {SendStatus::WouldBlock, error};
  // A send may pick up the pending error of an earlier datagram; its details wait in the
  // error queue for the receive loop.
  mErrorPending = true;
  // A refused datagram reported here belongs to an earlier send, so this send is reported as a
  // success; the flag set above leaves the refusal for the receive loop to report.
  if (error == ECONNREFUSED) return {};
  return {SendStatus::Failed, error};
}

ReceiveResult UdpSocket::ReceiveFrom(std::uint8_t* buffer, std::size_t capacity) {
  ReadAhead& ahead = *mReadAhead;
  // Datagrams left over from the last batch are served before any new system call.
  if (ahead.next < ahead.count) return ServeReadAhead(buffer, capacity);
  // The flag is cleared as it reports empty, so the following call reads the socket again.
  if (ahead.drained) {
    ahead.drained = false;
    return {};
  }
  if (mErrorPending) {
    mErrorPending = false;
    const ReceiveResult queued = ReadErrorQueue();
    // An empty error queue falls through to an ordinary read.
    if (queued.status != ReceiveStatus::WouldBlock) return queued;
  }
  // The kernel shortens each name length to what it wrote; give every slot its full room back.
  for (unsigned i = 0; i < kReadAheadCount; ++i) {
    ahead.headers[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
  }
  // MSG_TRUNC makes each length the datagram's real one, so an oversized datagram is seen.
  const int received = recvmmsg(mSocket, ahead.headers, kReadAheadCount, MSG_TRUNC | MSG_DONTWAIT, nullptr);
  if (received < 0) {
    ReceiveResult result;
    const int error = errno;
    if (IsWouldBlock(error)) return result;
    // A failed read may come from an error waiting in the queue, and reading it yields the peer as
    // well as the error.
    const ReceiveResult queued = ReadErrorQueue();
    if (queued.status != ReceiveStatus::WouldBlock) return queued;
    result.status = error == ECONNREFUSED ? ReceiveStatus::ConnectionReset : ReceiveStatus::Failed;
    result.error = error;
    return result;
  }
  ahead.next = 0;
  ahead.count = static_cast<unsigned>(received);
  // Receiving 32 means more datagrams may be waiting, so the next empty store triggers another
  // read; receiving 5 means that, after those five are served, one call reports empty.
  ahead.drained = ahead.count < kReadAheadCount;
  if (ahead.count == 0) return {};
  return ServeReadAhead(buffer, capacity);
}

ReceiveResult UdpSocket::ServeReadAhead(std::uint8_t* buffer, std::size_t capacity) {
  ReadAhead& ahead = *mReadAhead;
  const mmsghdr& header = ahead.headers[ahead.next];
  const ReadAhead::Slot& slot = ahead.slots[ahead.next];
  ++ahead.next;
  ReceiveResult result;
  // The peer is set only when the kernel wrote back a whole IPv4 address.
  if (header.msg_hdr.msg_namelen == sizeof slot.from && slot.from.sin_family == AF_INET) {
    result.from = {slot.from.sin_addr.s_addr, ntohs(slot.from.sin_port)};
    result.hasPeer = true;
  }
  result.size = header.msg_len;
  // A datagram too large for the caller or the slot still uses up its slot and reports its real
  // length, but none of its bytes are copied.
  if (result.size > capacity || result.size > sizeof slot.bytes || (header.msg_hdr.msg_flags & MSG_TRUNC)) {
    result.status = ReceiveStatus::Truncated;
    return result;
  }
  std::memcpy(buffer, slot.bytes, result.size);
  result.status = ReceiveStatus::Ok;
  return result;
}

ReceiveResult UdpSocket::ReadErrorQueue() {
  ReceiveResult result;
  std::uint8_t ignored[1];
  iovec part{ignored, sizeof ignored};
  sockaddr_in offender{};
  alignas(cmsghdr) char control[512];
  msghdr message{};
  message.msg_name = &offender;
  message.msg_namelen = sizeof offender;
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  // With no error waiting, the default result goes back unchanged.
  if (recvmsg(mSocket, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) return result;
  // Once a message has been read the result counts as a failure; the last IP_RECVERR entry sets
  // the error, and a refusal turns it into ConnectionReset.
  result.status = ReceiveStatus::Failed;
  for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry; entry = CMSG_NXTHDR(&message, entry)) {
    if (entry->cmsg_level != IPPROTO_IP || entry->cmsg_type != IP_RECVERR) continue;
    sock_extended_err error;
    std::memcpy(&error, CMSG_DATA(entry), sizeof error);
    result.error = static_cast<int>(error.ee_errno);
    if (error.ee_errno == ECONNREFUSED) result.status = ReceiveStatus::ConnectionReset;
  }
  // The name of an error-queue message is the destination of the refused datagram.
  if (message.msg_namelen == sizeof offender && offender.sin_family == AF_INET) {
    result.from = {offender.sin_addr.s_addr, ntohs(offender.sin_port)};
    result.hasPeer = true;
  }
  return result;
}

// A getsockopt call that fails leaves its size at the default. Linux reports twice the size that
// was set, so the values read here can be larger than the ones Open asked for.
UdpSocket::BufferSizes UdpSocket::GetBufferSizes() const {
  BufferSizes sizes;
  socklen_t length = sizeof sizes.receive;
  getsockopt(mSocket, SOL_SOCKET, SO_RCVBUF, &sizes.receive, &length);
  length = sizeof sizes.send;
  getsockopt(mSocket, SOL_SOCKET, SO_SNDBUF, &sizes.send, &length);
  return sizes;
}

}  // namespace Nimbic
