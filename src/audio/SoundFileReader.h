#pragma once
// Reads a sound file (WAV, OGG, FLAC, MP3, ...) from bytes in memory through libsndfile's virtual
// I/O, as 16-bit samples with at most two channels: wider files keep their first two.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <sndfile.h>

#include "audio/SoundBytes.h"

namespace Nimbic {

class SoundFileReader {
 public:
  explicit SoundFileReader(SoundBytes bytes);
  ~SoundFileReader();
  SoundFileReader(const SoundFileReader&) = delete;
  SoundFileReader& operator=(const SoundFileReader&) = delete;

  bool IsOpen() const { return mFile != nullptr; }
  // Libsndfile's reason when the bytes could not be opened.
  const char* Error() const { return mError; }
  // Channels of the samples Read gives: 1 or 2.
  int Channels() const { return mOutputChannels; }
  int SampleRate() const { return mSampleRate; }

  // Writes up to frames interleaved frames into out; 0 at the end or on a decoding error.
  std::size_t Read(std::int16_t* out, std::size_t frames);
  // Back to the first frame; false when the file cannot seek.
  bool Rewind();

 private:
  static sf_count_t Length(void* user);
  static sf_count_t Seek(sf_count_t offset, int whence, void* user);
  static sf_count_t ReadBytes(void* destination, sf_count_t count, void* user);
  static sf_count_t Tell(void* user);

  SoundBytes mBytes;
  sf_count_t mPosition = 0;
  SNDFILE* mFile = nullptr;
  const char* mError = "";
  int mFileChannels = 0;
  int mOutputChannels = 0;
  int mSampleRate = 0;
  std::vector<float> mFrames;  // whole frames as the file holds them
};

}  // namespace Nimbic
