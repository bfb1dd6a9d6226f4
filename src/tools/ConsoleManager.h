#pragma once
// The "Console" manager: a debug bar across the top half of the window that shows the newest
// log lines and takes commands, which run as script text. Any log message opens it; the grave
// accent shows and hides it; Up and Down walk through the commands entered before. It is built
// from the debug UI's named functions, so it shows only while debug display is on.
#include <string>
#include <vector>

#include "engine/Manager.h"
#include "tools/ConsoleLines.h"
#include "tools/TweakItem.h"

namespace Nimbic {

class Console final : public Manager {
 public:
  static constexpr int kToggleKey = 0x29;  // grave accent
  static constexpr int kEnterKey = 0x1C;
  static constexpr int kUpKey = 0xC8;
  static constexpr int kDownKey = 0xD0;

  Console() = default;
  ~Console() override;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void RegisterFunctions() override;
  void Initialize() override;
  void Update() override;

  const ConsoleLines& Lines() const { return mLines; }
  const std::vector<std::string>& History() const { return mHistory; }
  bool IsVisible() const { return mVisible; }

 private:
  static void OnLogMessage(const char* message, void* user);
  static void SetCommand(const std::string& value, void* client);
  static void GetCommand(std::string& value, void* client);
  void BuildBar();
  void ApplyVisibility();
  void ShowMessage(const std::string& message);
  void Execute(const std::string& command);
  void ShowHistoryEntry();

  ConsoleLines mLines;
  std::string mCommand;
  std::vector<std::string> mHistory;
  int mHistoryIndex = -1;
  bool mVisible = false;
  bool mCommandPending = false;
  bool mListening = false;
  int mFocusX = 0, mFocusY = 0, mHistoryFocusX = 0;
  TweakStringCopy mCopyString = nullptr;
};

}  // namespace Nimbic
