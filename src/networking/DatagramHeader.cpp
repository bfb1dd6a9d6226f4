/*
 * Packs and unpacks the 16-byte datagram header. The program ID is copied byte for byte because
 * the node already holds it in network order. The counter and reserved words are written low byte
 * first, whatever the host's byte order.
 */
#include "networking/DatagramHeader.h"

#include <cstring>

namespace Nimbic {
namespace {

void WriteLittleEndian(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

DatagramHeader BuildDatagramHeader(std::uint32_t programId, std::uint32_t sendCounter,
                                   std::uint32_t reserved, std::uint8_t type) {
  DatagramHeader header{};
  std::memcpy(header.data(), &programId, 4);
  WriteLittleEndian(header.data() + 4, sendCounter);
  WriteLittleEndian(header.data() + 8, reserved);
  header[12] = type;
  return header;
}

std::uint32_t ReadProgramId(const std::uint8_t* header) {
  std::uint32_t programId;
  std::memcpy(&programId, header, 4);
  return programId;
}

std::uint8_t ReadPacketType(const std::uint8_t* header) { return header[12]; }

}  // namespace Nimbic
