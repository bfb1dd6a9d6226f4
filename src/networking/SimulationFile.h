#pragma once
// Record tags of a simulation file. Every record starts with one ASCII tag; numbers are
// little-endian, the address its four bytes as the node keeps them, the port a 16-bit number.
#include <cstdint>
#include <cstdio>
#include <memory>

namespace Nimbic {

enum SimulationTag : std::uint8_t {
  kConnectionTag = 'C',
  kDisconnectionTag = 'D',
  kPacketTag = 'P',
  kUpdateEndTag = 'U',
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace Nimbic
