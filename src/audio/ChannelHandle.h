#pragma once
// An effect channel as one play started it. Scripts see only the index; the serial tells that
// play apart from a later sound that reuses the index, so an owner never touches a stranger's
// sound.
#include <cstdint>

namespace Nimbic {

struct ChannelHandle {
  int index = -1;
  std::uint32_t serial = 0;
};

}  // namespace Nimbic
