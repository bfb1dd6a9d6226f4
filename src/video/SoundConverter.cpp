/*
 * Resamples decoded audio frames into interleaved signed 16-bit samples with swresample. Configure
 * fixes the output once, as one or two channels at a rate, and must succeed before Convert.
 * Prepare builds a resampler for the frame's sample format, rate and layout, and keeps it until a
 * frame arrives with different ones. Convert appends to the caller's vector, grows it for the
 * worst case and then trims it to what was made.
 */
#include "video/SoundConverter.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace Nimbic {
namespace {

constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;
constexpr int kFallbackRate = 48000;

// Folds a layout into one number to compare: the channel mask in native order and 0 otherwise,
// with the channel count XORed in at bit 58 and the order at bit 52.
uint64_t LayoutKey(const AVChannelLayout& layout) {
  const uint64_t mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
  return mask ^ (static_cast<uint64_t>(layout.nb_channels) << 58) ^ (static_cast<uint64_t>(layout.order) << 52);
}

}  // namespace

SoundConverter::~SoundConverter() { swr_free(&mResampler); }

bool SoundConverter::Configure(int channels, int sampleRate) {
  if (channels <= 0 || sampleRate <= 0) return false;
  // Three or more channels become 2.
  mChannels = channels == 1 ? 1 : 2;
  // Rates outside 8000..192000 fall back to 48000: 44100 stays, while 4000 becomes 48000.
  mSampleRate = sampleRate >= kLowestRate && sampleRate <= kHighestRate ? sampleRate : kFallbackRate;
  return true;
}

bool SoundConverter::Prepare(const AVFrame& frame, MediaError& error) {
  const uint64_t key = LayoutKey(frame.ch_layout);
  // The same format, rate and layout key reuse the existing resampler.
  if (mResampler && frame.format == mInputFormat && frame.sample_rate == mInputRate && key == mInputLayoutKey) {
    return true;
  }
  swr_free(&mResampler);
  // mChannels 0 means Configure never succeeded.
  if (frame.ch_layout.nb_channels <= 0 || frame.sample_rate <= 0 || mChannels == 0) {
    RecordMediaCall(error, AVERROR_INVALIDDATA, "frame.ch_layout, frame.sample_rate", __FILE__, __LINE__);
    return false;
  }
  AVChannelLayout output;
  AVChannelLayout input;
  // The default layout for 1 or 2 channels, that is mono or stereo.
  av_channel_layout_default(&output, mChannels);
  int made = NIMBIC_MEDIA_CALL(error, av_channel_layout_copy(&input, &frame.ch_layout));
  if (made >= 0) {
    made = NIMBIC_MEDIA_CALL(error, swr_alloc_set_opts2(&mResampler, &output, AV_SAMPLE_FMT_S16, mSampleRate, &input,
                                                        static_cast<AVSampleFormat>(frame.format), frame.sample_rate,
                                                        0, nullptr));
    // The copy is released whether or not the resampler was made.
    av_channel_layout_uninit(&input);
  }
  av_channel_layout_uninit(&output);
  // A failed setup leaves no resampler, so the next frame builds one again rather than reusing a
  // half-made one.
  if (made < 0 || NIMBIC_MEDIA_CALL(error, swr_init(mResampler)) < 0) {
    swr_free(&mResampler);
    return false;
  }
  mInputFormat = frame.format;
  mInputRate = frame.sample_rate;
  mInputLayoutKey = key;
  return true;
}

bool SoundConverter::Convert(const AVFrame& frame, std::vector<int16_t>& out, MediaError& error) {
  if (!Prepare(frame, error)) return false;
  // The bound on samples per channel covers this frame plus anything the resampler still holds,
  // and is multiplied by the channel count because out is interleaved.
  const int room = swr_get_out_samples(mResampler, frame.nb_samples);
  if (NIMBIC_MEDIA_CALL(error, room) < 0) return false;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(room) * static_cast<std::size_t>(mChannels));
  auto* target = reinterpret_cast<uint8_t*>(out.data() + start);
  const int made = NIMBIC_MEDIA_CALL(
      error, swr_convert(mResampler, &target, room, const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples));
  // Trims to what swr_convert wrote; on a negative result the whole appended room is removed and
  // out keeps only what it held before.
  out.resize(start + static_cast<std::size_t>(made > 0 ? made : 0) * static_cast<std::size_t>(mChannels));
  return made >= 0;
}

}  // namespace Nimbic
