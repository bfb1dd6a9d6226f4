#pragma once
// A sound effect decoded in full. Effects are positioned in 3D, so they are kept in one channel:
// a stereo file is mixed down rather than played unpositioned.
#include <cstdint>
#include <string>
#include <vector>

#include "audio/SoundBytes.h"

namespace Nimbic {

struct DecodedSound {
  std::vector<std::int16_t> samples;
  int sampleRate = 0;
  // Empty on success.
  std::string error;
};

// Decodes bytes to mono; a file with no frames, or longer than the effect limit (about
// 25 minutes at 44.1 kHz), is an error rather than an unbounded allocation.
DecodedSound DecodeMono(const SoundBytes& bytes);

}  // namespace Nimbic
