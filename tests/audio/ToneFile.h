#pragma once
// Sound files made by the tests: a sine tone written by libsndfile into memory in any of the
// formats the engine reads.
#include <string>
#include <vector>

#include <sndfile.h>

namespace Nimbic::testing {

struct Tone {
  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  int channels = 1;
  int sampleRate = 44100;
  double seconds = 1.0;
  double frequency = 441.0;
  double amplitude = 0.5;
};

// The encoded file, empty when libsndfile cannot write the format.
std::vector<unsigned char> MakeToneFile(const Tone& tone);
std::string AsString(const std::vector<unsigned char>& bytes);

}  // namespace Nimbic::testing
