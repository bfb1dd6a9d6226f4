#pragma once
// The one engine of the process: owns the script engine, the frame timer and the managers,
// runs the start-up sequence and the main loop, and destroys everything in reverse order.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/FramePacer.h"
#include "engine/FrameRateController.h"
#include "engine/Manager.h"
#include "engine/ScriptHost.h"

namespace Nimbic {

// The standard script engine (scripting/Scripting.h). The engine drives it only as a ScriptHost;
// the constructor that makes it is defined with it (scripting/StandardEngine.cpp) and the
// template below names it for the layers that link it, at their own call sites.
class Scripting;

class Engine {
 public:
  // argv[0] is the program; the tokens after the first exact "-script" form the script text.
  // createScripts makes the script engine before anything else.
  Engine(int argc, const char* const* argv, ScriptHostFactory createScripts);
  // The same with the standard script engine.
  Engine(int argc, const char* const* argv);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void SetFrameTimer(std::unique_ptr<FrameRateController> timer);
  // Registers manager under name, appends it to the creation order and gives the name a
  // component slot.
  void AddManager(const std::string& name, std::unique_ptr<Manager> manager);

  // Start-up, then frames until Exit or Quit.
  void Run();
  // The start-up sequence alone: setup script, registration and initialization passes,
  // GameStart and the command-line text.
  void Start();
  // The first part of Start: the setup script and every manager's RegisterFunctions and
  // BindScript, which leaves all script bindings made and nothing initialized.
  void Register();
  void RunFrame();
  void Exit() { mRunning = false; }
  void Quit() { mRunning = false; }
  bool IsRunning() const { return mRunning; }

  void SetSpeedScale(float scale) { mSpeedScale = scale; }
  // Frames a second Run keeps to at most; 0 (the default) runs frames back to back.
  void SetFrameRateCap(float framesPerSecond) { mPacer.SetRate(framesPerSecond); }
  float GetFrameRateCap() const { return mPacer.GetRate(); }
  float GetFPS() const { return mFps; }
  float GetFrameTime() const { return mFrameTime; }
  float GetTrueFrameTime() const { return mTrueFrameTime; }
  float GetTotalTime() const { return static_cast<float>(mTotalTime); }
  // Stops in the debugger when one is attached; otherwise nothing.
  void Break();
  // Sleeps of more than 10 seconds are refused (logged once) rather than freezing the game: a
  // longer one is a mistake (a negative count read as unsigned, seconds taken for milliseconds).
  static constexpr unsigned kLongestSleepMilliseconds = 10000;
  void Sleep(unsigned milliseconds);

  // The manager registered under name, or the EmptyManager (reported once per name).
  Manager& GetManager(std::string_view name);
  // Seconds of the last published window for manager index (the index after the last manager
  // is the scripts' slot, named "Scripting"); 0 and an empty name outside the snapshot.
  float GetManagerTiming(std::size_t index, std::string& name) const;
  float GetTimingWindowLength() const { return mTimingWindowLength; }
  std::size_t GetManagerCount() const { return mManagers.size(); }

  ScriptHost& GetScriptHost() { return *mScripting; }
  // The standard script engine, for binding classes to it.
  template <class S = Scripting>
  S& GetScripting() {
    return static_cast<S&>(*mScripting);
  }
  const std::string& GetScriptText() const { return mScriptText; }

 private:
  void TimePhase(std::size_t slot, void (Manager::*phase)());
  void TimeScripts();
  void ResetTimingAccumulator();

  std::map<std::string, Manager*, std::less<>> mManagersByName;
  std::vector<std::pair<std::string, std::unique_ptr<Manager>>> mManagers;
  std::unique_ptr<FrameRateController> mFrameTimer;
  float mSpeedScale = 1.0f;
  bool mRunning = false;
  float mFps = 0.0f;
  float mFrameTime = 0.0f;
  float mTrueFrameTime = 0.0f;
  // Summed in double: a float sum drifts by percents after hours of small steps.
  double mTotalTime = 0.0;
  // One slot per manager plus the scripts' slot, sized as managers are added.
  std::vector<float> mTimingSnapshot{0.0f};
  std::vector<float> mTimingAccum{0.0f};
  float mTimingWindow = 0.0f;
  float mTimingWindowLength = 0.0f;
  std::unique_ptr<ScriptHost> mScripting;
  std::string mScriptText;
  FramePacer mPacer;
};

// The engine of the process; set by the Engine constructor before the script engine exists.
extern Engine* gEngine;

}  // namespace Nimbic
