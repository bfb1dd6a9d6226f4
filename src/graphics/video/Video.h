#pragma once
// The script class Video: a file from "../assets/videos/" played into the window, its pictures
// in place of the scene and its sound track through the audio manager, the pictures kept in
// step with the sound heard. Play starts it (from the beginning when it ran before), Stop ends
// it, and it stops by itself at its end. A file that could not be opened is reported when the
// video is made and never plays, so it can never hide the scene.
#include <memory>
#include <string>

#include "graphics/video/PlaybackClock.h"
#include "graphics/video/VideoScreen.h"
#include "graphics/video/VideoSoundTrack.h"
#include "graphics/video/VideoSource.h"
#include "video/MediaDecoder.h"
#include "video/VideoPicture.h"

namespace Nimbic {

class Graphics;

class Video final : public VideoSource {
 public:
  static constexpr const char* kFolder = "../assets/videos/";
  // Sound handed to the audio manager ahead of what is heard.
  static constexpr double kSoundAheadSeconds = 0.5;

  // In the running engine's graphics manager.
  explicit Video(const char* filename);
  Video(Graphics& graphics, const char* filename);
  ~Video() override;
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  void Play();
  void Stop();
  bool IsPlaying() const { return mPlaying; }

  bool UpdatePlayback() override;
  void Detach() override;

 private:
  Video(Graphics* graphics, const char* filename);
  void Open();
  void FeedSound();
  // Uploads the latest picture that is due at time now; later ones wait for their time.
  void AdvancePictures(double now);
  bool IsSoundDone() const;
  double Now();
  void Report(const MediaError& error) const;

  Graphics* mGraphics;
  std::string mFilename;
  MediaDecoder mDecoder;
  bool mOpened = false;
  std::unique_ptr<VideoScreen> mScreen;
  VideoSoundTrack mSoundTrack;
  PlaybackClock mClock;
  bool mClockStarted = false;
  VideoPicture mShown;
  VideoPicture mNext;
  bool mHasNext = false;
  double mShownUntil = 0.0;
  bool mPlaying = false;
  bool mAtStart = true;
};

}  // namespace Nimbic
