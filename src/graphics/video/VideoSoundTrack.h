#pragma once
// A video's sound track on the audio manager's PCM stream. Graphics does not link the audio
// subsystem, so the stream is reached through the "Audio" manager's named functions; without
// that manager or a sound device the track stays closed and the video keeps time by the clock.
#include <cstddef>
#include <cstdint>

namespace Nimbic {

class VideoSoundTrack {
 public:
  VideoSoundTrack() = default;
  ~VideoSoundTrack() { Close(); }
  VideoSoundTrack(const VideoSoundTrack&) = delete;
  VideoSoundTrack& operator=(const VideoSoundTrack&) = delete;

  bool Open(int channels, int sampleRate);
  bool IsOpen() const { return mStream != 0; }
  // Hands over as many interleaved frames as the stream takes now; returns how many it took.
  std::size_t Queue(const int16_t* samples, std::size_t frames);
  // Frames handed over and not yet heard.
  std::size_t GetWaitingFrames() const;
  // Seconds of sound heard since Open.
  double GetHeardSeconds() const;
  void Close();

 private:
  int mStream = 0;
  int mSampleRate = 0;
  std::size_t mQueuedFrames = 0;
};

}  // namespace Nimbic
