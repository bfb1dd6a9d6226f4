#pragma once
// Something that plays into the window by itself. While any plays, the manager begins no
// scene and presents nothing.
namespace Nimbic {

class VideoSource {
 public:
  virtual ~VideoSource() = default;
  // Advances playback by a frame; true while playing.
  virtual bool UpdatePlayback() = 0;
};

}  // namespace Nimbic
