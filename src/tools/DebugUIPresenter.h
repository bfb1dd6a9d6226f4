#pragma once
// Draws the bars of a TweakBarSet with Dear ImGui: one window per visible bar, one row per
// line, rows of fixed height so that window positions computed by the bars' users (the
// console's synthetic clicks) land on the lines they mean.
#include <SDL2/SDL_events.h>

#include <map>
#include <memory>
#include <string>

#include "tools/DebugUIRenderer.h"
#include "tools/ImGuiInputFeed.h"
#include "tools/TweakBarSet.h"

struct ImGuiContext;

namespace Nimbic {

class DebugUIPresenter {
 public:
  static constexpr float kRowHeight = 15.0f;
  static constexpr float kSeparatorHeight = 16.0f;
  // From the top of a bar to its first row: the title (13-pixel font, one pixel above and
  // below) and a small gap.
  static constexpr float kFirstRowTop = 19.0f;

  DebugUIPresenter();
  ~DebugUIPresenter();
  DebugUIPresenter(const DebugUIPresenter&) = delete;
  DebugUIPresenter& operator=(const DebugUIPresenter&) = delete;

  // Draws on device from now on when it is an OpenGL device; otherwise the frames are still
  // built but not drawn.
  void UseDevice(gfx::Device* device);
  void HandleEvent(const SDL_Event& event);
  void QueueClick(int x, int y) { mInput.QueueClick(x, y); }
  // Builds one frame of every visible bar and hands it to the renderer.
  void Draw(TweakBarSet& bars, float secondsSinceLastDraw);

  // What the last frame did, for checks: the bars drawn, and whether a text field has the
  // keyboard.
  int DrawnBarCount() const { return mDrawnBars; }
  bool IsTextFieldActive() const { return mTextFieldActive; }

 private:
  void DrawBar(TweakBar& bar);
  void DrawItem(TweakItem& item, float labelWidth, float valueWidth);
  void DrawValue(TweakItem& item, float width);

  ImGuiContext* mContext = nullptr;
  std::unique_ptr<DebugUIRenderer> mRenderer;
  ImGuiInputFeed mInput;
  std::map<std::string, uint32_t, std::less<>> mAppliedPlacement;
  int mDrawnBars = 0;
  bool mTextFieldActive = false;
};

}  // namespace Nimbic
