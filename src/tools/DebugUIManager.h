#pragma once
// The "DebugUI" manager: keeps the debug bars (a TweakBarSet), offers the other managers named
// functions to build them, draws them with Dear ImGui inside the graphics manager's open scene
// while debug display is on (F6 toggles it; it starts off) and hands window events to them
// only then. Callers use the signatures and typed helpers of tools/DebugUICalls.h.
#include <SDL2/SDL_events.h>

#include <memory>
#include <string>

#include "engine/Manager.h"
#include "tools/DebugUIPresenter.h"
#include "tools/TweakBarSet.h"
#include "tools/TweakType.h"

namespace Nimbic {

class DebugUI final : public Manager {
 public:
  static constexpr int kToggleKey = 0x40;  // F6

  DebugUI();
  ~DebugUI() override;
  DebugUI(const DebugUI&) = delete;
  DebugUI& operator=(const DebugUI&) = delete;

  void RegisterFunctions() override;
  void Initialize() override;
  void Update() override;

  // Named functions.
  void ClickEvent(int x, int y);
  void OnLostDevice();
  void OnResetDevice();
  void AddBar(const std::string& bar);
  void RemoveBar(const std::string& bar);
  void SetBarProperty(const std::string& bar, const std::string& definition);
  void MoveBar(const std::string& bar, int x, int y);
  void AddVariableReadOnly(const std::string& bar, const std::string& name, const std::string& type, void* value);
  void AddVariableReadWrite(const std::string& bar, const std::string& name, const std::string& type, void* value);
  void AddVariableCallback(const std::string& bar, const std::string& name, const std::string& type,
                           TweakSetCallback set, TweakGetCallback get, void* client);
  void RemoveVariable(const std::string& bar, const std::string& name);
  void RemoveAllVariables(const std::string& bar);
  void AddButton(const std::string& bar, const std::string& name, TweakButtonCallback callback, void* client);
  void AddSeparator(const std::string& bar, const std::string& name);
  void SetVariableProperty(const std::string& bar, const std::string& name, const std::string& definition);
  void UpdateWinProc(const SDL_Event& event);
  TweakStringCopy GetStringCopyFunction() { return &TweakBarSet::CopyString; }
  bool IsDebugEnabled() { return mDebugEnabled; }

  // The model and its drawing, for checks.
  TweakBarSet& Bars() { return mBars; }
  const DebugUIPresenter* Presenter() const { return mPresenter.get(); }

 private:
  static void OnWindowEvent(const SDL_Event& event, void* user);
  void AddVariable(const std::string& bar, const std::string& name, const std::string& type, void* value,
                   bool readOnly);
  void SetWindowSizeFromGraphics();

  TweakTypeTable mTypes;
  TweakBarSet mBars;
  std::unique_ptr<DebugUIPresenter> mPresenter;
  bool mDebugEnabled = false;
  bool mDeviceLost = false;
  bool mHookInstalled = false;
};

}  // namespace Nimbic
