/*
 * Runs the debug console: builds its bar from the debug UI's named functions, mirrors log messages
 * into the output lines, and turns keys from the Input manager into showing, hiding, running and
 * recalling commands. Initialize registers the log listener and builds the bar. Update rebuilds
 * the bar after an external window resize, because the line count follows the window height and
 * resizing moves the strings the bar reads from.
 */
#include "tools/ConsoleManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "scripting/Scripting.h"
#include "tools/DebugUICalls.h"

namespace Nimbic {
namespace {

constexpr char kBar[] = "Console";
constexpr char kCommandField[] = "Command";
constexpr char kGraveAccent[] = "`";
constexpr int kLineHeight = 15;

// Without an engine every lookup falls back to EmptyManager's instance, so the calls go to it
// instead of a real manager.
Manager& Named(const char* name) { return gEngine ? gEngine->GetManager(name) : EmptyManager::Instance(); }
Manager& UI() { return Named("DebugUI"); }

bool AskInput(const char* function, int key) { return CallNamed<bool(int)>(Named("Input"), function, key); }

}  // namespace

Console::~Console() {
  // Managers created before the console shut down after it and may still log.
  if (mListening) RemoveLogListener(&Console::OnLogMessage, this);
}

void Console::RegisterFunctions() { UseClassTable<Console>(); }

void Console::Initialize() {
  AddLogListener(&Console::OnLogMessage, this);
  mListening = true;
  mVisible = false;
  mCommandPending = false;
  BuildBar();
  mHistoryIndex = -1;
}

void Console::BuildBar() {
  using namespace DebugUICalls;
  const int width = static_cast<int>(CallNamed<unsigned()>(Named("Graphics"), "GetWidth"));
  const int height = static_cast<int>(CallNamed<unsigned()>(Named("Graphics"), "GetHeight"));
  // Half the window less 70 pixels, in 15-pixel lines, at least 1: a height of 720 gives (360 -
  // 70) / 15 = 19 lines.
  const int lineCount = std::max(1, ((height >> 1) - 70) / kLineHeight);
  // Resized before any variable is added, because the bar keeps the address of each line.
  mLines.Resize(static_cast<std::size_t>(lineCount));
  mCopyString = CallNamed<StringCopyCall>(UI(), "GetStringCopyFunction");

  CallNamed<NameCall>(UI(), "AddBar", kBar);
  const std::string definition =
      "label          = ' ' movable        = true resizable      = false iconifiable    = false "
      "fontresizable  = false alwaystop      = true size           = '" +
      std::to_string(width + 50) + " " + std::to_string(height / 2) +
      "' position       = '0 0' color          = '0 0 0' alpha          = 210 valueswidth    = " +
      std::to_string(width) + " visible        = " + (mVisible ? "true" : "false");
  CallNamed<BarTextCall>(UI(), "SetBarProperty", kBar, definition);
  CallNamed<MoveBarCall>(UI(), "MoveBar", kBar, -40, -23);
  for (int i = lineCount - 1; i >= 0; --i) {
    const std::string name = "Output" + std::to_string(i);
    AddVariableReadOnly(UI(), kBar, name, mLines.Text(static_cast<std::size_t>(i)));
    CallNamed<SetVariablePropertyCall>(UI(), "SetVariableProperty", kBar, name, "label = ' '");
  }
  CallNamed<BarTextCall>(UI(), "AddSeparator", kBar, "Separator");
  mFocusX = 10;
  // A point below the output lines, in the command field: 19 lines give y = 19 * 15 + 20 = 305.
  mFocusY = lineCount * kLineHeight + 20;
  mHistoryFocusX = width - 10;
  AddVariableCallback<std::string, &Console::SetCommand, &Console::GetCommand>(UI(), kBar, kCommandField, this);
  CallNamed<SetVariablePropertyCall>(UI(), "SetVariableProperty", kBar, kCommandField, "label = ' '");
}

void Console::SetCommand(const std::string& value, void* client) {
  auto* console = static_cast<Console*>(client);
  // A field holding only the toggle key, or nothing, keeps the previous command, and a grave
  // accent typed at the end is dropped; either way the command counts as pending.
  if (value != kGraveAccent && !value.empty()) {
    console->mCommand = value;
    if (console->mCommand.back() == '`') console->mCommand.pop_back();
  }
  console->mCommandPending = true;
}

void Console::GetCommand(std::string& value, void* client) {
  auto* console = static_cast<Console*>(client);
  if (console->mCopyString) {
    console->mCopyString(value, console->mCommand);
  } else {
    value = console->mCommand;
  }
}

void Console::ApplyVisibility() {
  using namespace DebugUICalls;
  if (!CallNamed<bool()>(UI(), "IsDebugEnabled")) mVisible = false;
  if (mVisible) {
    CallNamed<void(int)>(Named("Input"), "PauseInputUntilKeyTriggered", kToggleKey);
    CallNamed<BarTextCall>(UI(), "SetBarProperty", kBar, " visible = true ");
    // Clicking into the command field focuses it while the bar shows; hiding clicks at 0, 0
    // instead.
    CallNamed<ClickEventCall>(UI(), "ClickEvent", mFocusX, mFocusY);
  } else {
    CallNamed<ClickEventCall>(UI(), "ClickEvent", 0, 0);
    CallNamed<BarTextCall>(UI(), "SetBarProperty", kBar, " visible = false ");
  }
}

void Console::OnLogMessage(const char* message, void* user) {
  if (!message) return;
  auto* console = static_cast<Console*>(user);
  // Any message opens the console, so a logged message shows without the toggle key.
  console->mVisible = true;
  console->ApplyVisibility();
  console->mLines.Show(message);
}

void Console::ShowMessage(const std::string& message) {
  mVisible = true;
  ApplyVisibility();
  mLines.Show(message);
}

void Console::Update() {
  using namespace DebugUICalls;
  if (CallNamed<bool()>(Named("Window"), "WasResizedExternally")) {
    CallNamed<NameCall>(UI(), "RemoveAllVariables", kBar);
    CallNamed<NameCall>(UI(), "RemoveBar", kBar);
    BuildBar();
  }
  if (AskInput("IsKeyTriggered", kToggleKey)) {
    mVisible = !mVisible;
    ApplyVisibility();
  }
  if (!mVisible) return;
  if (mCommandPending && AskInput("IsKeyPressedBypass", kEnterKey)) {
    // Moved out and then cleared, because a moved-from string has no guaranteed content.
    const std::string command = std::move(mCommand);
    mCommand.clear();
    mCommandPending = false;
    if (!command.empty() && command != kGraveAccent) Execute(command);
    CallNamed<ClickEventCall>(UI(), "ClickEvent", mFocusX, mFocusY);
  }
  if (mHistory.empty()) return;
  const int last = static_cast<int>(mHistory.size()) - 1;
  if (AskInput("IsKeyTriggeredBypass", kDownKey)) {
    // From -1, Down goes to the newest entry and Up to the oldest (index 0); both wrap at the
    // ends.
    mHistoryIndex = mHistoryIndex - 1 < 0 ? last : mHistoryIndex - 1;
    ShowHistoryEntry();
  }
  if (AskInput("IsKeyTriggeredBypass", kUpKey)) {
    mHistoryIndex = mHistoryIndex + 1 > last ? 0 : mHistoryIndex + 1;
    ShowHistoryEntry();
  }
}

void Console::ShowHistoryEntry() {
  using namespace DebugUICalls;
  // The field is clicked away from before mCommand changes and clicked again near its right end
  // (width - 10).
  CallNamed<ClickEventCall>(UI(), "ClickEvent", 0, 0);
  mCommand = mHistory[static_cast<std::size_t>(mHistoryIndex)];
  CallNamed<ClickEventCall>(UI(), "ClickEvent", mHistoryFocusX, mFocusY);
}

void Console::Execute(const std::string& command) {
  mHistoryIndex = -1;
  // Only a repeat of the newest entry is skipped; an earlier duplicate is stored again.
  if (mHistory.empty() || mHistory.back() != command) mHistory.push_back(command);
  ShowMessage(command);
  // The command is echoed to the output before it runs, so anything it logs appears after it.
  if (gEngine) gEngine->GetScripting().RunString(command);
}

}  // namespace Nimbic
