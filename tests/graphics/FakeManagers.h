#pragma once
// Stand-ins for the managers Graphics calls by name, each answering from plain fields and
// writing what it was asked into a shared event list.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/AssetHandler.h"
#include "engine/Manager.h"

namespace Nimbic::testing {

using EventSink = std::function<void(const std::string&)>;

class FakeWindow final : public Manager {
 public:
  explicit FakeWindow(EventSink events) : mEvents(std::move(events)) {}
  void RegisterFunctions() override {
    if (!UseClassTable<FakeWindow>()) return;
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::GetHandle);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::GetWidth);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::GetHeight);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::IsExiting);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::WasResizedExternally);
    NIMBIC_REGISTER_PROCEDURE(&FakeWindow::Resize);
    NIMBIC_REGISTER_PROCEDURE(&FakeWindow::Fullscreen);
  }
  SDL_Window* GetHandle() { return handle; }
  unsigned GetWidth() { return width; }
  unsigned GetHeight() { return height; }
  bool IsExiting() { return exiting; }
  bool WasResizedExternally() { return resized; }
  void Resize(unsigned w, unsigned h) {
    mEvents("Window.Resize(" + std::to_string(w) + ", " + std::to_string(h) + ")");
    width = w;
    height = h;
    if (handle) SDL_SetWindowSize(handle, static_cast<int>(w), static_cast<int>(h));
  }
  void Fullscreen(unsigned w, unsigned h) {
    mEvents("Window.Fullscreen(" + std::to_string(w) + ", " + std::to_string(h) + ")");
    width = w;
    height = h;
  }

  SDL_Window* handle = nullptr;
  unsigned width = 800;
  unsigned height = 600;
  bool exiting = false;
  bool resized = false;

 private:
  EventSink mEvents;
};

class FakeDebugUI final : public Manager {
 public:
  explicit FakeDebugUI(EventSink events) : mEvents(std::move(events)) {}
  void RegisterFunctions() override {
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

class FakeAssetManager final : public Manager {
 public:
  explicit FakeAssetManager(EventSink events) : mEvents(std::move(events)) {}
  void RegisterFunctions() override {
    if (!UseClassTable<FakeAssetManager>()) return;
    NIMBIC_REGISTER_PROCEDURE(&FakeAssetManager::RegisterHandler);
    NIMBIC_REGISTER_FUNCTION(&FakeAssetManager::Load);
    NIMBIC_REGISTER_PROCEDURE(&FakeAssetManager::AddFilename);
  }
  void RegisterHandler(const char* type, const char* directory, AssetLoadedCallback onLoaded,
                       AssetLoadedInThreadCallback, AssetLoadedCallback, AssetLoadStartCallback, void* user) {
    mEvents(std::string("AssetManager.RegisterHandler(") + type + ", " + directory + ")");
    handlers.push_back({onLoaded, user});
  }

  bool Load(const char* type, const char* fileName, const char* assetName, bool blocking) {
    mEvents(std::string("AssetManager.Load(") + type + ", " + fileName + ", " + (assetName ? assetName : "null") +
            ", " + (blocking ? "blocking" : "queued") + ")");
    return true;
  }

  void AddFilename(const char* path) { mEvents(std::string("AssetManager.AddFilename(") + path + ")"); }

  struct Registered {
    AssetLoadedCallback onLoaded;
    void* user;
  };
  std::vector<Registered> handlers;

 private:
  EventSink mEvents;
};

}  // namespace Nimbic::testing
