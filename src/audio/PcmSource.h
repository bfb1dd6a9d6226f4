#pragma once
// Where a stream's samples come from: a decoder over a music file, or samples pushed by another
// subsystem (a video's sound track). Read is called on the streaming thread only.
#include <cstddef>
#include <cstdint>

namespace Nimbic {

class PcmSource {
 public:
  virtual ~PcmSource() = default;
  // Writes up to frames interleaved 16-bit frames into out; fewer, or none, when no more are
  // ready yet.
  virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
  // True once Read will never give another frame.
  virtual bool Ended() const = 0;
};

}  // namespace Nimbic
