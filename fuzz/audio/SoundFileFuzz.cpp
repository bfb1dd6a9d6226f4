// Sound asset bytes as the engine reads them: decoded in full as an effect, and streamed as
// music, which starts over at the end of the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/DecodedSound.h"
#include "audio/MusicDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Nimbic::SoundBytes bytes = std::make_shared<const std::vector<unsigned char>>(data, data + size);
  Nimbic::DecodeMono(bytes);
  Nimbic::MusicDecoder music(bytes);
  std::int16_t frames[2 * 1024];
  for (int round = 0; round < 8 && !music.Ended(); ++round) music.Read(frames, 1024);
  return 0;
}
