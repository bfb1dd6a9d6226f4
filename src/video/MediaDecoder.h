#pragma once
// A video's pictures and sound, decoded in step from one container. Pictures come one at a time
// as RGBA; sound is decoded into a queue of 16-bit samples the caller takes from. Packets of one
// stream read while looking for the other wait, undecoded, in bounded queues, so a file cannot
// make memory grow without limit, and sound after the last picture is kept.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "video/MediaError.h"
#include "video/MediaInput.h"
#include "video/PictureConverter.h"
#include "video/SoundConverter.h"
#include "video/StreamDecoder.h"
#include "video/VideoPicture.h"

struct AVFrame;
struct AVPacket;

namespace Nimbic {

class MediaDecoder {
 public:
  // Packets of each stream kept while the other is read ahead; more are dropped.
  static constexpr std::size_t kMostWaitingPackets = 4096;
  static constexpr std::size_t kMostWaitingBytes = 64u << 20;
  // A picture is never shown more than this after the one before, whatever its time stamp says.
  static constexpr double kLongestPictureGap = 5.0;

  MediaDecoder();
  ~MediaDecoder();
  MediaDecoder(const MediaDecoder&) = delete;
  MediaDecoder& operator=(const MediaDecoder&) = delete;

  // Needs a picture stream; a sound stream that cannot be decoded leaves the video silent, with
  // the failed call in GetSoundError.
  bool Open(std::unique_ptr<MediaInput> input, MediaError& error);
  const MediaError& GetSoundError() const { return mSoundError; }
  // Pictures per second as the container states it (25 when it does not).
  double GetFrameRate() const { return 1.0 / mFrameDuration; }

  // The next picture in showing order; false after the last one.
  bool NextPicture(VideoPicture& picture, MediaError& error);
  bool ArePicturesEnded() const { return mPicturesEnded; }

  bool HasSound() const { return mSoundDecoder.IsOpen(); }
  int GetSoundChannels() const { return mSound.GetChannels(); }
  int GetSoundRate() const { return mSound.GetSampleRate(); }
  // Decodes until at least frames sound frames are pending, or the sound ends.
  void DecodeSound(std::size_t frames, MediaError& error);
  // Interleaved samples decoded and not yet taken; the caller erases what it takes.
  std::vector<int16_t>& GetPendingSound() { return mPendingSound; }
  std::size_t GetPendingSoundFrames() const;
  // Every sound frame has been decoded (or there is no sound).
  bool IsSoundEnded() const { return !HasSound() || mSoundEnded; }

  // Back to the start, everything decoded ahead forgotten.
  bool Rewind(MediaError& error);

 private:
  // Reads one packet into the queue of its stream. False at the end.
  bool Demux(MediaError& error);
  void Keep(std::deque<AVPacket*>& queue);
  AVPacket* Take(std::deque<AVPacket*>& queue);
  void DecodeSoundPacket(const AVPacket* packet, MediaError& error);
  void StampPicture(VideoPicture& picture);
  void ForgetWaitingPackets();

  std::unique_ptr<MediaInput> mInput;
  StreamDecoder mPictureDecoder;
  StreamDecoder mSoundDecoder;
  PictureConverter mPictures;
  SoundConverter mSound;
  MediaError mSoundError;
  AVPacket* mPacket = nullptr;
  AVFrame* mFrame = nullptr;
  std::deque<AVPacket*> mWaitingPictures;
  std::deque<AVPacket*> mWaitingSound;
  std::size_t mWaitingBytes = 0;
  std::vector<int16_t> mPendingSound;
  double mFrameDuration = 1.0 / 25.0;
  double mPictureTimeBase = 0.0;
  int64_t mFirstTimestamp = INT64_MIN;  // the stream's start; INT64_MIN until known
  double mNextPictureSeconds = 0.0;
  bool mDemuxEnded = false;
  bool mPictureDrainSent = false;
  bool mPicturesEnded = false;
  bool mSoundEnded = false;
};

}  // namespace Nimbic
