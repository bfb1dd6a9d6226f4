#pragma once
// Frame timer: measures frames and brackets the per-manager phases. It never paces the loop.

namespace Nimbic {

class FrameRateController {
 public:
  virtual ~FrameRateController() = default;
  // Closes the frame that just ended and returns its duration in seconds.
  virtual float EndFrame() = 0;
  virtual float GetFPS() = 0;
  // Remembers now as the mark for GetElapsed.
  virtual void StartTimer() = 0;
  // Seconds since the last StartTimer.
  virtual float GetElapsed() = 0;
};

}  // namespace Nimbic
