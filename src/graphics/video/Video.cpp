/*
 * Drives one video frame by frame: the manager calls UpdatePlayback, which tops up the sound,
 * moves the pictures on to the clock's time, shows the current one and stops once pictures and
 * sound have both run out. Play rewinds the decoder when the video ran before and reopens the
 * sound stream, while Stop closes the sound. Detach also drops the screen and the manager. The
 * clock follows heard sound while some still waits in the stream, and wall time otherwise.
 */
#include "graphics/video/Video.h"

#include <chrono>

#include "engine/Engine.h"
#include "engine/FilePath.h"
#include "engine/Log.h"
#include "graphics/GraphicsManager.h"

namespace Nimbic {
namespace {

constexpr long kFailed = static_cast<long>(0x80004005u);       // E_FAIL
constexpr long kOutOfMemory = static_cast<long>(0x8007000Eu);  // E_OUTOFMEMORY

// Null when there is no engine or its Graphics manager is not a Graphics; such a video is made but
// never plays, since Play returns without a manager.
Graphics* RunningGraphics() { return gEngine ? dynamic_cast<Graphics*>(&gEngine->GetManager("Graphics")) : nullptr; }

// A steady clock, so wall time never goes back; only differences of it are used, through
// PlaybackClock.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Video::Video(const char* filename) : Video(RunningGraphics(), filename) {}

Video::Video(Graphics& graphics, const char* filename) : Video(&graphics, filename) {}

Video::Video(Graphics* graphics, const char* filename) : mGraphics(graphics), mFilename(filename ? filename : "") {
  Open();
  // Registered even when opening failed; UpdatePlayback then returns false because the video never
  // starts playing.
  if (mGraphics) mGraphics->AddVideo(this);
}

Video::~Video() {
  if (mGraphics) mGraphics->RemoveVideo(this);
}

void Video::Open() {
  const std::string path = ResolvePathCaseInsensitive(std::string(kFolder) + mFilename);
  MediaError error;
  std::unique_ptr<MediaInput> input = MediaInput::OpenFile(path, error);
  mOpened = input && mDecoder.Open(std::move(input), error);
  if (!mOpened) {
    Report(error);
    return;
  }
  // The pictures still play; the sound track is left out.
  if (mDecoder.GetSoundError().Failed()) Report(mDecoder.GetSoundError());
}

void Video::Report(const MediaError& error) const {
  if (!error.Failed()) return;
  ReportCheckedCall(error.IsOutOfMemory() ? kOutOfMemory : kFailed, error.file, error.line, error.call);
  Log(LogOnce, "Video error: '%s': %s.\n", mFilename.c_str(), error.Reason().c_str());
}

void Video::Play() {
  if (!mOpened) {
    Log(LogOnce, "Video error: '%s' could not be opened, so it does not play.\n", mFilename.c_str());
    return;
  }
  if (mPlaying || !mGraphics) return;
  // A video that played before is rewound, and any picture decoded ahead in the old run is dropped
  // so the first new picture comes from the start.
  if (!mAtStart) {
    MediaError error;
    if (!mDecoder.Rewind(error)) {
      Report(error);
      return;
    }
    mHasNext = false;
  }
  mAtStart = false;
  // The screen is made on the first Play and kept until Detach; without a device pictures are
  // still decoded but not shown.
  if (!mScreen) {
    if (gfx::Device* device = mGraphics->GetDevice()) mScreen = std::make_unique<VideoScreen>(*device);
  }
  if (mDecoder.HasSound()) mSoundTrack.Open(mDecoder.GetSoundChannels(), mDecoder.GetSoundRate());
  mClockStarted = false;
  mShownUntil = 0.0;
  mPlaying = true;
}

void Video::Stop() {
  mPlaying = false;
  mSoundTrack.Close();
}

void Video::Detach() {
  Stop();
  mScreen.reset();
  mGraphics = nullptr;
}

bool Video::UpdatePlayback() {
  if (!mPlaying) return false;
  FeedSound();
  // The clock is not started yet on the first frame after Play, so time is 0 and only pictures due
  // at 0 seconds are shown.
  const double now = mClockStarted ? Now() : 0.0;
  AdvancePictures(now);
  if (mScreen) mScreen->Show(mGraphics->GetWidth(), mGraphics->GetHeight());
  // Without sound, time runs from when the first picture is on the screen, however long
  // getting it there took.
  if (!mClockStarted) {
    mClock.Start(WallSeconds());
    mClockStarted = true;
  }
  // Stops only when no picture waits, the decoder has none left, the last picture has had its full
  // duration and all sound has been heard.
  if (!mHasNext && mDecoder.ArePicturesEnded() && now >= mShownUntil && IsSoundDone()) Stop();
  return mPlaying;
}

void Video::FeedSound() {
  std::vector<int16_t>& pending = mDecoder.GetPendingSound();
  if (!mSoundTrack.IsOpen()) {
    pending.clear();
    return;
  }
  // Example: at 48000 frames per second, half a second ahead is 24000 frames; with 10000 waiting,
  // up to 14000 more are decoded.
  const std::size_t ahead = static_cast<std::size_t>(kSoundAheadSeconds * mDecoder.GetSoundRate());
  const std::size_t waiting = mSoundTrack.GetWaitingFrames();
  if (waiting >= ahead) return;
  MediaError error;
  mDecoder.DecodeSound(ahead - waiting, error);
  Report(error);
  const std::size_t taken = mSoundTrack.Queue(pending.data(), mDecoder.GetPendingSoundFrames());
  // Pending holds interleaved samples, so taken frames times channels samples are removed; what
  // the stream refused stays for the next frame.
  pending.erase(pending.begin(),
                pending.begin() + static_cast<std::ptrdiff_t>(taken * static_cast<std::size_t>(mDecoder.GetSoundChannels())));
}

void Video::AdvancePictures(double now) {
  bool changed = false;
  for (;;) {
    if (!mHasNext) {
      MediaError error;
      mHasNext = mDecoder.NextPicture(mNext, error);
      Report(error);
      if (!mHasNext) break;
    }
    // Late pictures are passed over; only the latest due one is uploaded.
    if (mNext.seconds > now) break;
    // Swapping, not copying, keeps both pictures' buffers for reuse by the next decode.
    std::swap(mShown, mNext);
    mShownUntil = mShown.seconds + mShown.duration;
    mHasNext = false;
    changed = true;
  }
  if (changed && mScreen) mScreen->Upload(mShown);
}

bool Video::IsSoundDone() const {
  if (!mSoundTrack.IsOpen()) return true;
  return mDecoder.IsSoundEnded() && mDecoder.GetPendingSoundFrames() == 0 && mSoundTrack.GetWaitingFrames() == 0;
}

double Video::Now() {
  // Sound drives the clock only while some still waits to be heard; once the stream runs dry, wall
  // time carries on from the last heard time.
  const bool soundPlaying = mSoundTrack.IsOpen() && mSoundTrack.GetWaitingFrames() > 0;
  return mClock.Now(WallSeconds(), soundPlaying, mSoundTrack.GetHeardSeconds());
}

}  // namespace Nimbic
