/*
 * Keeps a base time and the wall time it was taken at; heard sound resets both, otherwise wall
 * time runs on from the base.
 */
#include "graphics/video/PlaybackClock.h"

namespace Nimbic {

void PlaybackClock::Start(double wallSeconds) {
  mBase = 0.0;
  mBaseWall = wallSeconds;
}

double PlaybackClock::Now(double wallSeconds, bool soundPlaying, double heardSeconds) {
  if (soundPlaying) {
    mBase = heardSeconds;
    mBaseWall = wallSeconds;
    return heardSeconds;
  }
  return mBase + (wallSeconds - mBaseWall);
}

}  // namespace Nimbic
