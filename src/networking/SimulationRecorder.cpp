/*
 * Writes the record format SimulationPlayer reads back. The member writers do nothing while no
 * file is open, and WritePacketFile writes one packet record into a file of its own, separate from
 * any recording that is running.
 */
#include "networking/SimulationRecorder.h"

#include <cstring>

namespace Nimbic {
namespace {

void WritePeerRecord(std::FILE* file, std::uint8_t tag, PeerAddress peer) {
  std::uint8_t record[7];
  record[0] = tag;
  // The address is copied in the byte order it has in memory, which is network order, so it needs
  // no swap.
  std::memcpy(record + 1, &peer.address, 4);
  record[5] = static_cast<std::uint8_t>(peer.port);
  record[6] = static_cast<std::uint8_t>(peer.port >> 8);
  std::fwrite(record, 1, sizeof record, file);
}

void WritePacketRecord(std::FILE* file, const Packet& packet) {
  WritePeerRecord(file, kPacketTag, packet.address);
  // The size counts the header together with the payload, which is the range SimulationPlayer
  // checks against.
  const auto size = static_cast<std::uint32_t>(kDatagramHeaderSize + packet.payload.size());
  std::uint8_t sizeBytes[4];
  for (int i = 0; i < 4; ++i) sizeBytes[i] = static_cast<std::uint8_t>(size >> (8 * i));
  std::fwrite(sizeBytes, 1, sizeof sizeBytes, file);
  std::fwrite(packet.header.data(), 1, packet.header.size(), file);
  std::fwrite(packet.payload.data(), 1, packet.payload.size(), file);
}

}  // namespace

void SimulationRecorder::Open(const char* path) {
  mFile.reset(path ? std::fopen(path, "wb") : nullptr);
}

void SimulationRecorder::WriteConnection(PeerAddress peer) {
  if (mFile) WritePeerRecord(mFile.get(), kConnectionTag, peer);
}

void SimulationRecorder::WriteDisconnection(PeerAddress peer) {
  if (mFile) WritePeerRecord(mFile.get(), kDisconnectionTag, peer);
}

void SimulationRecorder::WritePacket(const Packet& packet) {
  if (mFile) WritePacketRecord(mFile.get(), packet);
}

void SimulationRecorder::WriteUpdateEnd() {
  if (!mFile) return;
  std::fputc(kUpdateEndTag, mFile.get());
  std::fflush(mFile.get());
}

bool SimulationRecorder::WritePacketFile(const char* path, const Packet& packet) {
  // The handle closes the file when the function returns, on every path.
  FileHandle file(path ? std::fopen(path, "wb") : nullptr);
  if (!file) return false;
  WritePacketRecord(file.get(), packet);
  return true;
}

}  // namespace Nimbic
