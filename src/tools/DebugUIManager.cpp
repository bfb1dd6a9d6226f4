/*
 * Runs the DebugUI manager, which owns the bar model, the type table and the presenter, and
 * registers named functions through which other managers build and edit bars. Initialize creates
 * the presenter on the graphics manager's device, sizes the bars to the window and installs a
 * window event hook that points at this object; the destructor clears that hook. Each Update
 * refreshes the bars and then draws them, but only while display is on, the window is not exiting
 * and the device is not lost. It reads the toggle key last. Window events and queued clicks reach
 * the presenter only while display is on.
 */
#include "tools/DebugUIManager.h"

#include "engine/Engine.h"
#include "platform/WindowEventHook.h"

namespace Nimbic {
namespace {

// Looks up a manager by name through the global engine; with no engine it falls back to
// EmptyManager's instance, so a call made before or after the engine exists never dereferences
// null.
Manager& Named(const char* name) { return gEngine ? gEngine->GetManager(name) : EmptyManager::Instance(); }

}  // namespace

DebugUI::DebugUI() = default;

DebugUI::~DebugUI() {
  // The window outlives this manager; it must not call a hook into freed memory.
  if (mHookInstalled) {
    CallNamed<void(WindowEventHook, void*)>(Named("Window"), "SetEventHook", WindowEventHook(nullptr), nullptr);
  }
  // The presenter is released only after the hook is cleared, so no window event can reach it
  // while its context and renderer are being torn down.
  mPresenter.reset();
}

void DebugUI::RegisterFunctions() {
  // The named functions below are registered only when UseClassTable returns true.
  if (!UseClassTable<DebugUI>()) return;
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::ClickEvent);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::OnLostDevice);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::OnResetDevice);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::AddBar);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::RemoveBar);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::SetBarProperty);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::MoveBar);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::AddVariableReadOnly);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::AddVariableReadWrite);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::AddVariableCallback);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::RemoveVariable);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::RemoveAllVariables);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::AddButton);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::AddSeparator);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::SetVariableProperty);
  NIMBIC_REGISTER_PROCEDURE(&DebugUI::UpdateWinProc);
  // The last two return values, so they are registered as functions; every entry above returns
  // nothing and is registered as a procedure.
  NIMBIC_REGISTER_FUNCTION(&DebugUI::GetStringCopyFunction);
  NIMBIC_REGISTER_FUNCTION(&DebugUI::IsDebugEnabled);
}

void DebugUI::Initialize() {
  // Created first so UseDevice can choose a renderer for the graphics manager's device; a device
  // that is not OpenGL leaves the presenter building frames without drawing them.
  mPresenter = std::make_unique<DebugUIPresenter>();
  mPresenter->UseDevice(CallNamed<gfx::Device*()>(Named("Graphics"), "GetDevice"));
  SetWindowSizeFromGraphics();
  // The hook gets this object as its user pointer and OnWindowEvent casts it back, which is why
  // the destructor must clear the hook before this object is freed.
  CallNamed<void(WindowEventHook, void*)>(Named("Window"), "SetEventHook", &DebugUI::OnWindowEvent,
                                          static_cast<void*>(this));
  // Tells the destructor that there is a hook to clear.
  mHookInstalled = true;
  mDebugEnabled = false;
  mDeviceLost = false;
}

void DebugUI::SetWindowSizeFromGraphics() {
  // The graphics manager reports unsigned width and height; they are cast to int for the bar set.
  mBars.SetWindowSize(static_cast<int>(CallNamed<unsigned()>(Named("Graphics"), "GetWidth")),
                      static_cast<int>(CallNamed<unsigned()>(Named("Graphics"), "GetHeight")));
}

void DebugUI::Update() {
  // Every bar is refreshed each frame, whether or not debug display is on.
  for (std::size_t i = 0; i < mBars.Count(); ++i) mBars.At(i).Refresh();
  // A missing presenter (before Initialize) also skips drawing, as do an exiting window and a lost
  // device.
  if (mDebugEnabled && !CallNamed<bool()>(Named("Window"), "IsExiting") && !mDeviceLost && mPresenter) {
    // With no engine 0 is passed, and Draw replaces any non-positive time with 1/60 s.
    mPresenter->Draw(mBars, gEngine ? gEngine->GetTrueFrameTime() : 0.0f);
  }
  // The key is read after drawing, so the frame in which it is triggered still draws in the old
  // state and the change shows from the next Update.
  if (CallNamed<bool(int)>(Named("Input"), "IsKeyTriggered", kToggleKey)) mDebugEnabled = !mDebugEnabled;
}

// Static trampoline for the C-style hook: user is the DebugUI passed in Initialize.
void DebugUI::OnWindowEvent(const SDL_Event& event, void* user) { static_cast<DebugUI*>(user)->UpdateWinProc(event); }

void DebugUI::UpdateWinProc(const SDL_Event& event) {
  if (mDebugEnabled && mPresenter) mPresenter->HandleEvent(event);
}

void DebugUI::ClickEvent(int x, int y) {
  // Like window events, clicks reach the bars only while they are shown: a click kept for
  // later would land on whatever is there when they next appear.
  if (mDebugEnabled && mPresenter) mPresenter->QueueClick(x, y);
}

void DebugUI::OnLostDevice() {
  // The window size is zeroed while the device is lost; Update also skips drawing until
  // OnResetDevice clears the flag.
  mBars.SetWindowSize(0, 0);
  mDeviceLost = true;
}

void DebugUI::OnResetDevice() {
  // The size is read again because the reset device may report a new width and height.
  SetWindowSizeFromGraphics();
  mDeviceLost = false;
}

void DebugUI::AddBar(const std::string& bar) { mBars.NewBar(bar); }

void DebugUI::RemoveBar(const std::string& bar) { mBars.DeleteBar(bar); }

void DebugUI::SetBarProperty(const std::string& bar, const std::string& definition) {
  // The bar name and the definition are joined by one space into a single string for the bar set
  // to parse.
  mBars.Define(bar + " " + definition);
}

void DebugUI::MoveBar(const std::string& bar, int x, int y) {
  if (TweakBar* found = mBars.Find(bar)) found->Move(x, y);
}

// Shared by the read-only and read-write entry points. The item is added only when both the bar
// and the named type exist; otherwise the call does nothing and reports nothing. A duplicate item
// name is also dropped, by TweakBar::Add.
void DebugUI::AddVariable(const std::string& bar, const std::string& name, const std::string& type, void* value,
                          bool readOnly) {
  TweakBar* found = mBars.Find(bar);
  TweakType tweakType;
  if (!found || !mTypes.Find(type, tweakType)) return;
  found->Add(TweakItem::Variable(name, tweakType, value, readOnly));
}

void DebugUI::AddVariableReadOnly(const std::string& bar, const std::string& name, const std::string& type,
                                  void* value) {
  AddVariable(bar, name, type, value, true);
}

void DebugUI::AddVariableReadWrite(const std::string& bar, const std::string& name, const std::string& type,
                                   void* value) {
  AddVariable(bar, name, type, value, false);
}

// Same checks as AddVariable, but the item reaches its value through the set and get callbacks
// with client instead of through a pointer.
void DebugUI::AddVariableCallback(const std::string& bar, const std::string& name, const std::string& type,
                                  TweakSetCallback set, TweakGetCallback get, void* client) {
  TweakBar* found = mBars.Find(bar);
  TweakType tweakType;
  if (!found || !mTypes.Find(type, tweakType)) return;
  found->Add(TweakItem::CallbackVariable(name, tweakType, set, get, client));
}

void DebugUI::RemoveVariable(const std::string& bar, const std::string& name) {
  // A missing bar is ignored, and TweakBar::Remove ignores a missing name.
  if (TweakBar* found = mBars.Find(bar)) found->Remove(name);
}

void DebugUI::RemoveAllVariables(const std::string& bar) {
  if (TweakBar* found = mBars.Find(bar)) found->RemoveAll();
}

void DebugUI::AddButton(const std::string& bar, const std::string& name, TweakButtonCallback callback, void* client) {
  // Buttons need no type lookup. A null callback makes the presenter draw the label as plain text,
  // which is how PerformanceViewer writes its lines.
  if (TweakBar* found = mBars.Find(bar)) found->Add(TweakItem::Button(name, callback, client));
}

void DebugUI::AddSeparator(const std::string& bar, const std::string& name) {
  if (TweakBar* found = mBars.Find(bar)) found->Add(TweakItem::Separator(name));
}

void DebugUI::SetVariableProperty(const std::string& bar, const std::string& name, const std::string& definition) {
  // An item is addressed as bar, a slash, then its name, followed by a space and the definition;
  // for example, bar "Stats" and item "fps" give "Stats/fps " followed by the definition.
  mBars.Define(bar + "/" + name + " " + definition);
}

}  // namespace Nimbic
