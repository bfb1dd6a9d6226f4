#pragma once
// Something that plays into the window by itself. While any plays, the manager begins no
// scene and presents nothing. Sources register themselves with the manager for their lifetime.
namespace Nimbic {

class VideoSource {
 public:
  virtual ~VideoSource() = default;
  // Advances playback by a frame; true while playing.
  virtual bool UpdatePlayback() = 0;
  // The manager is going away: stop, and let go of its device and of the manager.
  virtual void Detach() = 0;
};

}  // namespace Nimbic
