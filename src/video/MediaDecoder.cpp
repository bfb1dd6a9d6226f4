/*
 * Reads packets from the input, sorts them by stream into waiting queues, and feeds them to a
 * picture decoder and an optional sound decoder. NextPicture and DecodeSound each demux on demand,
 * so a packet of the other stream read on the way waits for that stream's call, and both queues
 * share one byte budget. Picture times are rebuilt from the stamps and clamped against the
 * previous picture. Rewind resets every queue and end flag.
 */
#include "video/MediaDecoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Nimbic {
namespace {

constexpr double kShortestFrame = 1.0 / 1000.0;
constexpr double kLongestFrame = 1.0;

double FrameDurationOf(const AVStream& stream) {
  for (const AVRational rate : {stream.avg_frame_rate, stream.r_frame_rate}) {
    // The average rate is tried before the base rate, so 30/1 gives 1/30 s, and 5000/1 is clamped
    // up to 1 ms.
    if (rate.num > 0 && rate.den > 0) return std::clamp(av_q2d(av_inv_q(rate)), kShortestFrame, kLongestFrame);
  }
  return 1.0 / 25.0;
}

}  // namespace

MediaDecoder::MediaDecoder() : mPacket(av_packet_alloc()), mFrame(av_frame_alloc()) {}

MediaDecoder::~MediaDecoder() {
  ForgetWaitingPackets();
  av_frame_free(&mFrame);
  av_packet_free(&mPacket);
}

bool MediaDecoder::Open(std::unique_ptr<MediaInput> input, MediaError& error) {
  if (!input) return false;
  if (!mPacket || !mFrame) {
    RecordMediaCall(error, AVERROR(ENOMEM), "av_packet_alloc(), av_frame_alloc()", __FILE__, __LINE__);
    return false;
  }
  AVFormatContext* format = input->GetFormat();
  const int picture = NIMBIC_MEDIA_CALL(error, av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0));
  // The picture stream is required; when it or its decoder is missing, Open fails and the input is
  // dropped.
  if (picture < 0 || !mPictureDecoder.Open(*format->streams[picture], error)) return false;
  const AVStream& pictureStream = *format->streams[picture];
  mFrameDuration = FrameDurationOf(pictureStream);
  mPictureTimeBase = av_q2d(pictureStream.time_base);
  if (pictureStream.start_time != AV_NOPTS_VALUE) mFirstTimestamp = pictureStream.start_time;

  // Sound is optional: its failures go to mSoundError rather than error, and Open still succeeds.
  const int sound = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, picture, nullptr, 0);
  if (sound >= 0) {
    const AVStream& soundStream = *format->streams[sound];
    if (mSoundDecoder.Open(soundStream, mSoundError) &&
        !mSound.Configure(soundStream.codecpar->ch_layout.nb_channels, soundStream.codecpar->sample_rate)) {
      RecordMediaCall(mSoundError, AVERROR_INVALIDDATA, "codecpar->ch_layout, codecpar->sample_rate", __FILE__,
                      __LINE__);
      mSoundDecoder.Close();
    }
  }
  mInput = std::move(input);
  return true;
}

bool MediaDecoder::Demux(MediaError& error) {
  if (mDemuxEnded) return false;
  // An error reading ends the video where it is, like the end of the file.
  if (mInput->ReadPacket(mPacket, error) < 0) {
    mDemuxEnded = true;
    return false;
  }
  if (mPacket->stream_index == mPictureDecoder.GetStreamIndex()) {
    Keep(mWaitingPictures);
  } else if (HasSound() && mPacket->stream_index == mSoundDecoder.GetStreamIndex()) {
    Keep(mWaitingSound);
  }
  // Keep stores a clone, so mPacket is unreferenced here and reused for the next read.
  av_packet_unref(mPacket);
  return true;
}

void MediaDecoder::Keep(std::deque<AVPacket*>& queue) {
  // Over either limit the packet is dropped instead of queued, so with 4096 picture packets
  // already waiting, a further picture packet is lost.
  if (queue.size() >= kMostWaitingPackets || mWaitingBytes + static_cast<std::size_t>(mPacket->size) > kMostWaitingBytes) {
    return;
  }
  if (AVPacket* kept = av_packet_clone(mPacket)) {
    queue.push_back(kept);
    mWaitingBytes += static_cast<std::size_t>(kept->size);
  }
}

AVPacket* MediaDecoder::Take(std::deque<AVPacket*>& queue) {
  AVPacket* packet = queue.front();
  queue.pop_front();
  mWaitingBytes -= static_cast<std::size_t>(packet->size);
  return packet;
}

void MediaDecoder::DecodeSoundPacket(const AVPacket* packet, MediaError& error) {
  // A damaged packet is skipped; the sound goes on with the next one.
  if (mSoundDecoder.Send(packet) < 0 && packet) return;
  while (mSoundDecoder.Receive(mFrame) >= 0) {
    mSound.Convert(*mFrame, mPendingSound, error);
    av_frame_unref(mFrame);
  }
}

void MediaDecoder::DecodeSound(std::size_t frames, MediaError& error) {
  if (!HasSound()) return;
  while (!mSoundEnded && GetPendingSoundFrames() < frames) {
    if (!mWaitingSound.empty()) {
      AVPacket* packet = Take(mWaitingSound);
      DecodeSoundPacket(packet, error);
      av_packet_free(&packet);
      continue;
    }
    if (mWaitingPictures.size() >= kMostWaitingPackets) return;  // the pictures must catch up first
    if (Demux(error)) continue;
    // Demux has reached the end, so a null packet drains the decoder's last frames before the
    // sound is marked ended.
    DecodeSoundPacket(nullptr, error);
    mSoundEnded = true;
  }
}

std::size_t MediaDecoder::GetPendingSoundFrames() const {
  // The samples are interleaved, so 4800 samples in 2 channels make 2400 frames.
  return HasSound() ? mPendingSound.size() / static_cast<std::size_t>(GetSoundChannels()) : 0;
}

bool MediaDecoder::NextPicture(VideoPicture& picture, MediaError& error) {
  while (!mPicturesEnded) {
    const int received = mPictureDecoder.Receive(mFrame);
    if (received >= 0) {
      const bool converted = mPictures.Convert(*mFrame, picture, error);
      if (converted) StampPicture(picture);
      av_frame_unref(mFrame);
      if (converted) return true;
      continue;
    }
    // Any result other than EAGAIN, such as the end of the stream or an error, ends the pictures.
    if (received != AVERROR(EAGAIN)) break;
    if (!mWaitingPictures.empty()) {
      AVPacket* packet = Take(mWaitingPictures);
      mPictureDecoder.Send(packet);  // a damaged packet is skipped
      av_packet_free(&packet);
    } else if (!Demux(error)) {
      // The drain has already been sent and there are no packets left to send, so the pictures end
      // here.
      if (mPictureDrainSent) break;
      mPictureDecoder.Send(nullptr);
      mPictureDrainSent = true;
    }
  }
  mPicturesEnded = true;
  return false;
}

void MediaDecoder::StampPicture(VideoPicture& picture) {
  const int64_t stamp = mFrame->best_effort_timestamp;
  // A picture without a stamp takes the slot one frame duration after the previous picture.
  double seconds = mNextPictureSeconds;
  if (stamp != AV_NOPTS_VALUE) {
    // The first stamp seen becomes the zero point when the stream gave no start time.
    if (mFirstTimestamp == INT64_MIN) mFirstTimestamp = stamp;
    seconds = static_cast<double>(stamp - mFirstTimestamp) * mPictureTimeBase;
  }
  const double earliest = mNextPictureSeconds - mFrameDuration;
  // With 0.04 s frames and the next slot at 1.0 s, a stamp of 0.5 s is raised to 0.96 s and one of
  // 10 s is cut to 6.0 s.
  picture.seconds = std::clamp(seconds, std::max(0.0, earliest), mNextPictureSeconds + kLongestPictureGap);
  picture.duration = mFrameDuration;
  mNextPictureSeconds = picture.seconds + mFrameDuration;
}

void MediaDecoder::ForgetWaitingPackets() {
  for (std::deque<AVPacket*>* queue : {&mWaitingPictures, &mWaitingSound}) {
    for (AVPacket* packet : *queue) av_packet_free(&packet);
    queue->clear();
  }
  mWaitingBytes = 0;
}

bool MediaDecoder::Rewind(MediaError& error) {
  if (!mInput || !mInput->Rewind(error)) return false;
  mPictureDecoder.Flush();
  if (HasSound()) mSoundDecoder.Flush();
  ForgetWaitingPackets();
  mPendingSound.clear();
  mNextPictureSeconds = 0.0;
  mDemuxEnded = false;
  mPictureDrainSent = false;
  mPicturesEnded = false;
  mSoundEnded = false;
  return true;
}

}  // namespace Nimbic
