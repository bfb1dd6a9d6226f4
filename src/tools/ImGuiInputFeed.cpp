/*
 * Gathers SDL events between frames into held and pressed bit sets and a mouse position, then
 * writes them into ImGuiIO at the start of each frame and plays queued synthetic clicks in the
 * same step. Handle may run any number of times per frame; BeginFrame runs once per frame, before
 * ImGui::NewFrame.
 */
#include "tools/ImGuiInputFeed.h"

#include <imgui.h>

namespace Nimbic {
namespace {

// Only left, right and middle map to ImGui's first three buttons; any other button gives -1 and is
// ignored.
int MouseIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void ImGuiInputFeed::MapKeys(ImGuiIO& io) {
  // Keys map to SDL scancodes, the same indexes that Handle and BeginFrame use for KeysDown.
  io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
  io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
  io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
  io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
  io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
  io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
  io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
  io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
  io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
  io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
  io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
  io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
  io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
  io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
  io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
  io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
}

void ImGuiInputFeed::Handle(const SDL_Event& event, ImGuiIO& io) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mMouseX = static_cast<float>(event.motion.x);
      mMouseY = static_cast<float>(event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int index = MouseIndex(event.button.button);
      if (index < 0) break;
      mMouseX = static_cast<float>(event.button.x);
      mMouseY = static_cast<float>(event.button.y);
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      mMouseHeld[index] = down;
      // A press stays recorded until the next BeginFrame even if its release arrives first, so a
      // press and a release within one frame still register.
      if (down) mMousePressed[index] = true;
      break;
    }
    case SDL_MOUSEWHEEL:
      // Wheel amounts from several events in one frame add up.
      io.MouseWheel += static_cast<float>(event.wheel.y);
      io.MouseWheelH += static_cast<float>(event.wheel.x);
      break;
    case SDL_TEXTINPUT: io.AddInputCharactersUTF8(event.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = event.key.keysym.scancode;
      // Scancodes outside the 512 entries of the key sets are dropped.
      if (key < 0 || key >= kKeys) break;
      const bool down = event.type == SDL_KEYDOWN;
      mKeysHeld[key] = down;
      if (down) mKeysPressed[key] = true;
      const Uint16 mod = event.key.keysym.mod;
      // Modifier flags come from the latest key event's mod field, not from the tracked held keys.
      io.KeyShift = (mod & KMOD_SHIFT) != 0;
      io.KeyCtrl = (mod & KMOD_CTRL) != 0;
      io.KeyAlt = (mod & KMOD_ALT) != 0;
      io.KeySuper = (mod & KMOD_GUI) != 0;
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) io.AddFocusEvent(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) io.AddFocusEvent(false);
      // Leaving the window resets the position to -1, -1, the same as before any mouse event.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) mMouseX = mMouseY = -1.0f;
      break;
    default: break;
  }
}

void ImGuiInputFeed::BeginFrame(ImGuiIO& io) {
  bool syntheticDown = false;
  ++mFrame;
  // A synthetic click takes two frames: the frame after its press releases it, and no other click
  // starts in that frame.
  if (mClickDown) {
    mClickDown = false;  // the release half of the click
  } else if (!mClicks.empty() && mClicks.front().queuedAfterFrame + 1 < mFrame) {
    // The tracked position stays at the click until a real mouse event moves it.
    mMouseX = static_cast<float>(mClicks.front().x);
    mMouseY = static_cast<float>(mClicks.front().y);
    mClicks.pop_front();
    mClickDown = syntheticDown = true;
  }
  io.MousePos = ImVec2(mMouseX, mMouseY);
  // A button counts as down when it is held or was pressed since the last frame.
  for (int i = 0; i < kMouseButtons; ++i) io.MouseDown[i] = mMouseHeld[i] || mMousePressed[i];
  // The synthetic press sets the left button for this one frame only.
  io.MouseDown[0] = io.MouseDown[0] || syntheticDown;
  mMousePressed.reset();
  for (int i = 0; i < kKeys; ++i) io.KeysDown[i] = mKeysHeld[i] || mKeysPressed[i];
  mKeysPressed.reset();
}

}  // namespace Nimbic
