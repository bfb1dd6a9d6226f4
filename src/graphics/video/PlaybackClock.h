#pragma once
// Where a video's playback is, in seconds from its start. While its sound is playing, the sound
// heard is the clock, so pictures follow what is heard; with no sound, or once the sound has
// run out, wall time carries on from the last sound time.
namespace Nimbic {

class PlaybackClock {
 public:
  void Start(double wallSeconds);
  // soundPlaying: sound was handed over and not all of it is heard yet.
  double Now(double wallSeconds, bool soundPlaying, double heardSeconds);

 private:
  double mBase = 0.0;
  double mBaseWall = 0.0;
};

}  // namespace Nimbic
