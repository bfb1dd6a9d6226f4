/*
 * Decodes a whole sound asset into one mono 16-bit buffer for effects. Stereo frames are averaged,
 * and the decode stops with an error once the frame limit would be passed. On any error the result
 * carries a message and an empty sample vector.
 */
#include "audio/DecodedSound.h"

#include "audio/SoundFileReader.h"

namespace Nimbic {

namespace {
// 2^26 = 67,108,864 frames, which is about 1522 seconds (25 minutes) at 44,100 frames per second.
constexpr std::size_t kMostEffectFrames = std::size_t{1} << 26;
constexpr std::size_t kChunkFrames = 16384;
}  // namespace

DecodedSound DecodeMono(const SoundBytes& bytes) {
  DecodedSound result;
  SoundFileReader reader(bytes);
  if (!reader.IsOpen()) {
    result.error = reader.Error();
    return result;
  }
  const int channels = reader.Channels();
  std::vector<std::int16_t> chunk(kChunkFrames * static_cast<std::size_t>(channels));
  for (;;) {
    const std::size_t got = reader.Read(chunk.data(), kChunkFrames);
    if (got == 0) break;
    // Checked before appending, so the vector never grows past the limit, and the partial decode
    // is dropped.
    if (result.samples.size() + got > kMostEffectFrames) {
      result.error = "too long for a sound effect";
      result.samples.clear();
      return result;
    }
    for (std::size_t frame = 0; frame < got; ++frame) {
      const std::int16_t* from = chunk.data() + frame * static_cast<std::size_t>(channels);
      // The two samples are added as int, so 32767 + 32767 cannot overflow before halving.
      result.samples.push_back(channels == 1 ? from[0] : static_cast<std::int16_t>((from[0] + from[1]) / 2));
    }
  }
  if (result.samples.empty()) {
    result.error = "no sound frames";
    return result;
  }
  // The rate is set only on success, so an error result keeps sampleRate 0.
  result.sampleRate = reader.SampleRate();
  return result;
}

}  // namespace Nimbic
