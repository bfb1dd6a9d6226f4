/*
 * Writes a sine tone into memory through libsndfile's virtual I/O, so tests get encoded sound
 * files without touching disk. Sink holds the growing byte buffer and a cursor, and the five
 * callbacks share it through libsndfile's user pointer. MakeToneFile opens the sink for writing,
 * fills interleaved samples, writes them and closes the file before returning the bytes. It
 * returns an empty vector when libsndfile will not open the requested format.
 */
#include "ToneFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Nimbic::testing {

namespace {

// The cursor can sit past the end of the buffer after a seek; Write then grows the buffer to reach
// it.
struct Sink {
  std::vector<unsigned char> bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<Sink*>(user)->bytes.size()); }

// The base offset is chosen by whence. For example, SEEK_END with offset -4 on 100 bytes puts the
// cursor at 96.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? sink->position : Length(user);
  sink->position = base + offset;
  return sink->position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  // Clamped at 0 so a cursor beyond the end reads nothing rather than a negative count.
  const sf_count_t available = std::max<sf_count_t>(0, Length(user) - sink->position);
  const sf_count_t taken = std::min(count, available);
  std::memcpy(destination, sink->bytes.data() + sink->position, static_cast<std::size_t>(taken));
  sink->position += taken;
  return taken;
}

sf_count_t Write(const void* source, sf_count_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  // Resizing a vector of unsigned char zero-fills any gap left by an earlier seek past the end.
  const std::size_t end = static_cast<std::size_t>(sink->position + count);
  if (end > sink->bytes.size()) sink->bytes.resize(end);
  std::memcpy(sink->bytes.data() + sink->position, source, static_cast<std::size_t>(count));
  sink->position += count;
  return count;
}

sf_count_t Tell(void* user) { return static_cast<Sink*>(user)->position; }

}  // namespace

std::vector<unsigned char> MakeToneFile(const Tone& tone) {
  Sink sink;
  SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
  SF_INFO info{};
  info.channels = tone.channels;
  info.samplerate = tone.sampleRate;
  info.format = tone.format;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
  if (!file) return {};
  // Truncated to whole frames: 0.05 s at 44100 Hz gives 2205 frames.
  const auto frames = static_cast<sf_count_t>(tone.seconds * tone.sampleRate);
  std::vector<double> samples(static_cast<std::size_t>(frames * tone.channels));
  for (sf_count_t frame = 0; frame < frames; ++frame) {
    const double value =
        tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.frequency * static_cast<double>(frame) / tone.sampleRate);
    // Interleaved frame by frame, with the same value on every channel.
    for (int channel = 0; channel < tone.channels; ++channel) samples[static_cast<std::size_t>(frame * tone.channels + channel)] = value;
  }
  sf_writef_double(file, samples.data(), frames);
  // Closing finishes the file, so the bytes are returned only after it.
  sf_close(file);
  return sink.bytes;
}

std::string AsString(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace Nimbic::testing
