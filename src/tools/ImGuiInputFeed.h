#pragma once
// Turns window events and synthetic clicks into Dear ImGui's input state. A press and release
// that arrive within one frame still count as a click, and synthetic clicks are played one per
// two frames (press, then release) so that a click that leaves a field and one that enters it
// again both take effect. A click waits for one whole frame after it is queued, so that a bar
// shown by the same caller is on the screen, where the click can find it.
#include <SDL2/SDL_events.h>

#include <bitset>
#include <deque>

struct ImGuiIO;

namespace Nimbic {

class ImGuiInputFeed {
 public:
  // Sets the key map of io once.
  static void MapKeys(ImGuiIO& io);

  void Handle(const SDL_Event& event, ImGuiIO& io);
  // A left click at (x, y) window pixels.
  void QueueClick(int x, int y) { mClicks.push_back({x, y, mFrame}); }
  // Writes mouse and key state for the frame about to start.
  void BeginFrame(ImGuiIO& io);

 private:
  struct Click {
    int x, y;
    unsigned queuedAfterFrame;
  };
  static constexpr int kMouseButtons = 3;
  static constexpr int kKeys = 512;

  std::bitset<kMouseButtons> mMouseHeld, mMousePressed;
  std::bitset<kKeys> mKeysHeld, mKeysPressed;
  float mMouseX = -1.0f, mMouseY = -1.0f;
  std::deque<Click> mClicks;
  bool mClickDown = false;
  unsigned mFrame = 0;
};

}  // namespace Nimbic
