/*
 * Runs the engine's lifetime. The constructor makes the script host and gathers command-line
 * script text, and Start runs setup, registration and initialization. Each RunFrame then runs
 * every manager's Update, the script updates, and every manager's PostUpdate. With a frame timer,
 * each phase's seconds are summed per slot and published to the snapshot every half second of true
 * time. Teardown runs in reverse: log file, scripts, managers, timer.
 */
#include "engine/Engine.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/ComponentTypeRegistry.h"
#include "engine/Log.h"

namespace Nimbic {

Engine* gEngine = nullptr;

namespace {

constexpr float kTimingWindowSeconds = 0.5f;
// A line such as "TracerPid:\t0" means no tracer, and any nonzero id means one is attached; a
// missing line or an unreadable file counts as none.
bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("TracerPid:", 0) == 0) return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
  }
  return false;
}

}  // namespace

Engine::Engine(int argc, const char* const* argv, ScriptHostFactory createScripts) {
  gEngine = this;
  mScripting = createScripts(*this);
  bool collecting = false;
  for (int i = 1; i < argc; ++i) {
    // Each collected token gets a trailing space: "-script a b" gives "a b ". A later "-script" is
    // collected too, because the test follows the append.
    if (collecting) {
      mScriptText += argv[i];
      mScriptText += ' ';
    }
    if (std::strcmp(argv[i], "-script") == 0) collecting = true;
  }
}

Engine::~Engine() {
  // The log file is detached before it is closed, so teardown messages below still reach stderr
  // and listeners but never the closed file.
  if (std::FILE* file = GetLogFile()) {
    SetLogFile(nullptr);
    std::fclose(file);
  }
  mScripting.reset();
  // Reverse creation order; a destroyed manager is no longer found by name.
  while (!mManagers.empty()) {
    Manager* manager = mManagers.back().second.get();
    // The name is erased before pop_back destroys the manager, so lookups made from inside its own
    // destructor already miss it.
    std::erase_if(mManagersByName, [manager](const auto& entry) { return entry.second == manager; });
    mManagers.pop_back();
  }
  mFrameTimer.reset();
  if (gEngine == this) gEngine = nullptr;
}

void Engine::SetFrameTimer(std::unique_ptr<FrameRateController> timer) { mFrameTimer = std::move(timer); }

void Engine::AddManager(const std::string& name, std::unique_ptr<Manager> manager) {
  manager->SetOwner(this);
  mManagersByName[name] = manager.get();
  mManagers.emplace_back(name, std::move(manager));
  ComponentTypeRegistry::Instance().Add(name);
  // Reassigning both timing vectors drops any partly gathered window; the extra last slot is the
  // scripts' slot.
  mTimingSnapshot.assign(mManagers.size() + 1, 0.0f);
  ResetTimingAccumulator();
}

void Engine::Register() {
  mScripting->RunFile("../assets/scripts/EngineSetup.lua");
  for (auto& [name, manager] : mManagers) {
    manager->RegisterFunctions();
    manager->BindScript();
  }
}

void Engine::Start() {
  mRunning = true;
  Register();
  for (auto& [name, manager] : mManagers) manager->Initialize();
  mTimingSnapshot.assign(mManagers.size() + 1, 0.0f);
  ResetTimingAccumulator();
  mScripting->RunFile("../assets/scripts/GameStart.lua");
  if (!mScriptText.empty()) mScripting->RunString(mScriptText);
}

void Engine::Run() {
  Start();
  while (mRunning) {
    RunFrame();
    mPacer.WaitForNextFrame();
  }
}

void Engine::ResetTimingAccumulator() { mTimingAccum.assign(mManagers.size() + 1, 0.0f); }

void Engine::TimePhase(std::size_t slot, void (Manager::*phase)()) {
  Manager& manager = *mManagers[slot].second;
  if (!mFrameTimer) {
    (manager.*phase)();
    return;
  }
  mFrameTimer->StartTimer();
  (manager.*phase)();
  mTimingAccum[slot] += mFrameTimer->GetElapsed();
}

// The four script calls are timed as one block into the last slot, index mManagers.size().
void Engine::TimeScripts() {
  if (mFrameTimer) mFrameTimer->StartTimer();
  mScripting->CallGlobal("GlobalLogicUpdate");
  mScripting->CallAllInGlobal("$game_object_updates$");
  mScripting->CallAllInGlobal("$update_functions$");
  mScripting->CallGlobal("CleanUpDeletedObjects");
  if (mFrameTimer) mTimingAccum[mManagers.size()] += mFrameTimer->GetElapsed();
}

void Engine::RunFrame() {
  if (mFrameTimer) {
    // Without a frame timer the frame times keep their earlier values (0 from the start), so total
    // time and the timing window never advance.
    mTrueFrameTime = mFrameTimer->EndFrame();
    // Game time is scaled, while the timing window uses true time: 0.02 s true at scale 0.5 gives
    // a 0.01 s frame.
    mFrameTime = mTrueFrameTime * mSpeedScale;
    mFps = mFrameTimer->GetFPS();
  }
  mTotalTime += mFrameTime;
  DeliverPendingLogMessages();
  mTimingWindow += mTrueFrameTime;
  for (std::size_t i = 0; i < mManagers.size(); ++i) TimePhase(i, &Manager::Update);
  TimeScripts();
  for (std::size_t i = 0; i < mManagers.size(); ++i) TimePhase(i, &Manager::PostUpdate);
  // At 60 frames a second the window fills after about 30 frames; its exact length is kept
  // alongside the published sums.
  if (mTimingWindow >= kTimingWindowSeconds) {
    mTimingSnapshot = mTimingAccum;
    mTimingWindowLength = mTimingWindow;
    ResetTimingAccumulator();
    mTimingWindow = 0.0f;
  }
}

void Engine::Break() {
  if (DebuggerAttached()) std::raise(SIGTRAP);
}

void Engine::Sleep(unsigned milliseconds) {
  if (milliseconds > kLongestSleepMilliseconds) {
    // The count is part of the text, so each distinct refused length is reported once.
    Log(LogOnce, "Sleep of %u ms refused: at most %u ms at a time.\n", milliseconds, kLongestSleepMilliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Manager& Engine::GetManager(std::string_view name) {
  auto found = mManagersByName.find(name);
  if (found != mManagersByName.end()) return *found->second;
  Log(LogOnce, "The requested manager '%.*s' does not exist.\n", static_cast<int>(name.size()), name.data());
  return EmptyManager::Instance();
}

float Engine::GetManagerTiming(std::size_t index, std::string& name) const {
  if (index >= mTimingSnapshot.size()) {
    name.clear();
    return 0.0f;
  }
  name = index < mManagers.size() ? mManagers[index].first : "Scripting";
  return mTimingSnapshot[index];
}

}  // namespace Nimbic
