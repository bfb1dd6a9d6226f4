#include "audio/MusicDecoder.h"

namespace Nimbic {

std::size_t MusicDecoder::Read(std::int16_t* out, std::size_t frames) {
  if (mEnded) return 0;
  if (!mReader) mReader = std::make_unique<SoundFileReader>(mBytes);
  std::size_t got = mReader->Read(out, frames);
  // At the end the music starts over; a file that gives nothing even from its start has ended.
  if (got == 0 && mReader->Rewind()) got = mReader->Read(out, frames);
  if (got == 0) mEnded = true;
  return got;
}

}  // namespace Nimbic
