#include "audio/SoundFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Nimbic {

namespace {
// Far more than any real file has; a header claiming more is damaged.
constexpr int kMostChannels = 64;
constexpr int kHighestSampleRate = 768000;
}  // namespace

SoundFileReader::SoundFileReader(SoundBytes bytes) : mBytes(std::move(bytes)) {
  if (!mBytes) return;
  SF_VIRTUAL_IO io{&Length, &Seek, &ReadBytes, nullptr, &Tell};
  SF_INFO info{};
  mFile = sf_open_virtual(&io, SFM_READ, &info, this);
  if (!mFile) {
    mError = sf_strerror(nullptr);
    return;
  }
  if (info.channels < 1 || info.channels > kMostChannels || info.samplerate < 1 ||
      info.samplerate > kHighestSampleRate) {
    mError = "unsupported channel count or sample rate";
    sf_close(mFile);
    mFile = nullptr;
    return;
  }
  mFileChannels = info.channels;
  mOutputChannels = std::min(info.channels, 2);
  mSampleRate = info.samplerate;
}

SoundFileReader::~SoundFileReader() {
  if (mFile) sf_close(mFile);
}

std::size_t SoundFileReader::Read(std::int16_t* out, std::size_t frames) {
  if (!mFile || frames == 0) return 0;
  // Read as normalized floats: integer reads of a floating-point file would truncate every
  // sample to almost nothing.
  mFrames.resize(frames * static_cast<std::size_t>(mFileChannels));
  const sf_count_t got = sf_readf_float(mFile, mFrames.data(), static_cast<sf_count_t>(frames));
  if (got <= 0) return 0;
  for (sf_count_t frame = 0; frame < got; ++frame) {
    const float* from = mFrames.data() + frame * mFileChannels;
    for (int channel = 0; channel < mOutputChannels; ++channel) {
      // Beyond full scale (or not a number, from a damaged file) is held at full scale.
      const float sample = from[channel] > -1.0f ? std::min(from[channel], 1.0f) : -1.0f;
      out[frame * mOutputChannels + channel] = static_cast<std::int16_t>(std::lrint(sample * 32767.0f));
    }
  }
  return static_cast<std::size_t>(got);
}

bool SoundFileReader::Rewind() { return mFile && sf_seek(mFile, 0, SEEK_SET) == 0; }

sf_count_t SoundFileReader::Length(void* user) {
  return static_cast<sf_count_t>(static_cast<SoundFileReader*>(user)->mBytes->size());
}

sf_count_t SoundFileReader::Seek(sf_count_t offset, int whence, void* user) {
  auto* self = static_cast<SoundFileReader*>(user);
  const sf_count_t size = static_cast<sf_count_t>(self->mBytes->size());
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = self->mPosition;
  if (whence == SEEK_END) base = size;
  // Out-of-range requests are clamped: the reads that follow then simply find no bytes.
  if (offset > 0 && base > size - offset) {
    self->mPosition = size;
  } else {
    self->mPosition = std::clamp<sf_count_t>(base + offset, 0, size);
  }
  return self->mPosition;
}

sf_count_t SoundFileReader::ReadBytes(void* destination, sf_count_t count, void* user) {
  auto* self = static_cast<SoundFileReader*>(user);
  const sf_count_t size = static_cast<sf_count_t>(self->mBytes->size());
  const sf_count_t available = size - self->mPosition;
  const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
  if (taken > 0) std::memcpy(destination, self->mBytes->data() + self->mPosition, static_cast<std::size_t>(taken));
  self->mPosition += taken;
  return taken;
}

sf_count_t SoundFileReader::Tell(void* user) { return static_cast<SoundFileReader*>(user)->mPosition; }

}  // namespace Nimbic
