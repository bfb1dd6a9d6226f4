#pragma once
// The 16 bytes in front of every datagram: program ID (big-endian), the sender's counter for
// the peer (little-endian), a reserved word, the packet type and three bytes of padding.
#include <array>
#include <cstddef>
#include <cstdint>

namespace Nimbic {

constexpr std::size_t kDatagramHeaderSize = 16;
// The node's one datagram buffer; no datagram on the wire is ever larger.
constexpr std::size_t kDatagramBufferSize = 1024;
constexpr std::size_t kMaxPayloadSize = kDatagramBufferSize - kDatagramHeaderSize;

// Any value other than 1 to 4 carries application data like DATA.
enum PacketType : std::uint8_t { DATA = 0, SYN = 1, SYNACK = 2, ACK = 3, HEARTBEAT = 4 };

using DatagramHeader = std::array<std::uint8_t, kDatagramHeaderSize>;

// programId is already in network byte order, as the node keeps it.
DatagramHeader BuildDatagramHeader(std::uint32_t programId, std::uint32_t sendCounter,
                                   std::uint32_t reserved, std::uint8_t type);

// The program ID bytes as stored (network byte order), comparable with the node's own.
std::uint32_t ReadProgramId(const std::uint8_t* header);
std::uint8_t ReadPacketType(const std::uint8_t* header);

}  // namespace Nimbic
