/*
 * Fake manager classes that Graphics reaches by name. FakeDebugUI and FakeAssetManager answer from
 * public fields or fixed values and report each call as a text event through the EventSink they
 * are given. Each class registers its methods only when UseClassTable accepts it. FakeAssetManager
 * keeps every registered handler's load callback and user pointer, so a test can pass asset bytes
 * to Graphics itself.
 */
#pragma once
// Stand-ins for the managers Graphics calls by name, each answering from plain fields and
// writing what it was asked into a shared event list.
#include <functional>
#include <string>
#include <vector>

#include "../support/FakeWindow.h"
#include "assets/AssetHandler.h"
#include "engine/Manager.h"

namespace Nimbic::testing {

class FakeDebugUI final : public Manager {
 public:
  explicit FakeDebugUI(EventSink events) : mEvents(std::move(events)) {}
  void RegisterFunctions() override {
    // When UseClassTable returns false, nothing is registered for this class.
    if (!UseClassTable<FakeDebugUI>()) return;
    NIMBIC_REGISTER_FUNCTION(&FakeDebugUI::IsDebugEnabled);
    NIMBIC_REGISTER_PROCEDURE(&FakeDebugUI::OnLostDevice);
    NIMBIC_REGISTER_PROCEDURE(&FakeDebugUI::OnResetDevice);
  }
  bool IsDebugEnabled() { return enabled; }
  void OnLostDevice() { mEvents("DebugUI.OnLostDevice"); }
  void OnResetDevice() { mEvents("DebugUI.OnResetDevice"); }

  bool enabled = true;

 private:
  EventSink mEvents;
};

// Load never reads a file; it only reports its arguments and returns true, so assets reach
// Graphics through the handlers recorded below.
class FakeAssetManager final : public Manager {
 public:
  explicit FakeAssetManager(EventSink events) : mEvents(std::move(events)) {}
  void RegisterFunctions() override {
    if (!UseClassTable<FakeAssetManager>()) return;
    NIMBIC_REGISTER_PROCEDURE(&FakeAssetManager::RegisterHandler);
    NIMBIC_REGISTER_FUNCTION(&FakeAssetManager::Load);
    NIMBIC_REGISTER_PROCEDURE(&FakeAssetManager::AddFilename);
  }
  // Only the first callback and the user pointer are kept; the other callbacks are accepted and
  // dropped.
  void RegisterHandler(const char* type, const char* directory, AssetLoadedCallback onLoaded,
                       AssetLoadedInThreadCallback, AssetLoadedCallback, AssetLoadStartCallback, void* user) {
    mEvents(std::string("AssetManager.RegisterHandler(") + type + ", " + directory + ")");
    handlers.push_back({onLoaded, user});
  }

  bool Load(const char* type, const char* fileName, const char* assetName, bool blocking) {
    // A null assetName is reported as "null", and blocking is reported as "blocking" or "queued".
    mEvents(std::string("AssetManager.Load(") + type + ", " + fileName + ", " + (assetName ? assetName : "null") +
            ", " + (blocking ? "blocking" : "queued") + ")");
    return true;
  }

  void AddFilename(const char* path) { mEvents(std::string("AssetManager.AddFilename(") + path + ")"); }

  struct Registered {
    AssetLoadedCallback onLoaded;
    void* user;
  };
  // Holds one entry per RegisterHandler call, in call order; a type registered twice gets two
  // entries.
  std::vector<Registered> handlers;

 private:
  EventSink mEvents;
};

}  // namespace Nimbic::testing
