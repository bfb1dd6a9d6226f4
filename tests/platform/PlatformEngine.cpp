/*
 * Builds a test engine inside a fresh temporary game tree and takes it down again. The constructor
 * writes stub setup scripts, copies the input scripts from the source tree, and moves the working
 * directory into the tree's bin. It then adds a stepped timer, the real input and window managers
 * and the fake debug UI, starts the engine and keeps raw pointers to what the engine now owns. The
 * destructor shuts the engine down first, and only then restores the directory and deletes the
 * tree. The remaining methods push events and build SDL events by hand.
 */
#include "PlatformEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "scripting/Scripting.h"

namespace Nimbic::Testing {

namespace fs = std::filesystem;

void FakeDebugUI::RegisterFunctions() {
  // Registers IsDebugEnabled by name, then hands the window Hook with this object as the user
  // pointer, which is how Hook gets it back.
  if (UseClassTable<FakeDebugUI>()) NIMBIC_REGISTER_FUNCTION(&FakeDebugUI::IsDebugEnabled);
  CallNamed<void(WindowEventHook, void*)>(GetOwner()->GetManager("Window"), "SetEventHook", &FakeDebugUI::Hook,
                                          static_cast<void*>(this));
}

void FakeDebugUI::Hook(const SDL_Event& event, void* user) {
  auto* self = static_cast<FakeDebugUI*>(user);
  auto& input = static_cast<Input&>(self->GetOwner()->GetManager("Input"));
  // Pairs the event type with how many special characters Input holds right now, so a test can
  // tell whether Input had already handled the event when the hook ran.
  self->mSeen.push_back({event.type, input.GetSpecialCharacters().size()});
}

PlatformEngine::PlatformEngine(const std::function<void(Scripting&)>& bindBeforeStart) {
  // mkdtemp rewrites the X's in place, so the pattern must be a writable array and not a string
  // literal.
  char pattern[] = "/tmp/nimbic-platform-XXXXXX";
  mTree = mkdtemp(pattern);
  fs::create_directories(mTree / "bin");
  fs::create_directories(mTree / "assets/scripts");
  std::ofstream(mTree / "assets/scripts/EngineSetup.lua") << "-- nothing to set up\n";
  std::ofstream(mTree / "assets/scripts/GameStart.lua") << "-- no game\n";
  // copy_file throws if Input.lua is absent from the source tree; the essentials folder is copied
  // only when it exists.
  fs::path sourceScripts = fs::path(NIMBIC_SOURCE_DIR) / "game/assets/scripts";
  fs::copy_file(sourceScripts / "Input.lua", mTree / "assets/scripts/Input.lua");
  if (fs::exists(sourceScripts / "essentials")) {
    fs::copy(sourceScripts / "essentials", mTree / "assets/scripts/essentials", fs::copy_options::recursive);
  }
  // Saved so the destructor can return here before the tree is deleted.
  mPreviousDirectory = fs::current_path();
  fs::current_path(mTree / "bin");

  const char* argv[] = {"nimbic"};
  mEngine = std::make_unique<Engine>(1, argv);
  auto timer = std::make_unique<SteppedTimer>();
  // Raw pointers are taken before each move, since each unique_ptr is empty afterwards; from here
  // on the engine owns these objects.
  mTimer = timer.get();
  mEngine->SetFrameTimer(std::move(timer));
  auto input = std::make_unique<Input>();
  auto window = std::make_unique<Window>();
  auto debugUI = std::make_unique<FakeDebugUI>();
  mInput = input.get();
  mWindow = window.get();
  mDebugUI = debugUI.get();
  mEngine->AddManager("Input", std::move(input));
  mEngine->AddManager("Window", std::move(window));
  mEngine->AddManager("DebugUI", std::move(debugUI));
  // Runs before Start so its bindings are already in place while the managers register.
  if (bindBeforeStart) bindBeforeStart(mEngine->GetScripting());
  mEngine->Start();
  // One frame settles the cursor (switching to relative motion drops queued motion); whatever
  // start-up queued, such as the window showing itself, is not part of any test.
  mEngine->RunFrame();
  // Pumping first moves anything the system still holds into SDL's queue, so the flush of every
  // event type clears that as well; the hook's record of start-up events is cleared too.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  mDebugUI->mSeen.clear();
}

PlatformEngine::~PlatformEngine() {
  // The engine is destroyed while the tree still exists, before the directory is restored and the
  // tree removed.
  Shutdown();
  fs::current_path(mPreviousDirectory);
  fs::remove_all(mTree);
}

void PlatformEngine::Shutdown() {
  // Destroys the engine and every manager it owns; the raw pointers are cleared because they would
  // dangle, and a second call only resets an empty pointer.
  mEngine.reset();
  mInput = nullptr;
  mWindow = nullptr;
  mDebugUI = nullptr;
  mTimer = nullptr;
}

void PlatformEngine::Push(const std::vector<SDL_Event>& events) {
  // Each event is copied because SDL_PushEvent takes a non-const pointer; a failed push leaves
  // Push through ASSERT with SDL's error, and the later events are never pushed.
  for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PlatformEngine::RunFrame(const std::vector<SDL_Event>& events) {
  Push(events);
  // The engine's frame samples input before the window pumps, so these events show only in the
  // next frame's sample.
  mEngine->RunFrame();
}

void PlatformEngine::PumpAndSample(const std::vector<SDL_Event>& events) {
  Push(events);
  // The window pumps first, so the input sample that follows already sees the pushed events.
  mWindow->Update();
  mInput->Update();
}

SDL_Event PlatformEngine::KeyDown(SDL_Scancode scancode, Uint16 modifiers) const {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  // The keycode comes from the current keyboard layout for this scancode.
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event PlatformEngine::KeyUp(SDL_Scancode scancode) const {
  // Made from a key-down without modifiers, then turned into a release.
  SDL_Event event = KeyDown(scancode);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

SDL_Event PlatformEngine::Text(const char* text) const {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);  // the last byte stays 0
  return event;
}

SDL_Event PlatformEngine::MouseMotion(int xrel, int yrel, int x, int y) const {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = xrel;
  event.motion.yrel = yrel;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event PlatformEngine::MouseWheel(int notches, bool flipped) const {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  // A flipped notch reads as the opposite direction; the wheel case expects a flipped notch of 1
  // to give -120.
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return event;
}

SDL_Event PlatformEngine::MouseButton(Uint8 button, bool down) const {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event PlatformEngine::WindowEvent(SDL_WindowEventID kind, int data1, int data2) const {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  // Carries the ID of this engine's window, so the event is addressed to it.
  event.window.windowID = SDL_GetWindowID(mWindow->GetHandle());
  event.window.event = kind;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

}  // namespace Nimbic::Testing
