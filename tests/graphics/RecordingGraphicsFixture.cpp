/*
 * Builds and tears down the recording Graphics fixture. SetUp resets the log, captures each logged
 * message into mLog and creates the engine. Start builds the fake managers and the recording
 * adapter, hands their ownership to the engine while keeping raw pointers, and routes each fake's
 * events and the Lua note function through Note. Note writes to the device's call list once a
 * device exists, and into mBeforeDevice before that. Calls and CountLogged then read those lists
 * back.
 */
#include "RecordingGraphicsFixture.h"

#include <fstream>
#include <regex>

#include "engine/Log.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {
namespace {

// The fixture LuaNote forwards to, since the registered C function receives no fixture pointer. It
// is set in SetUp and cleared in TearDown.
RecordingGraphicsTest* gCurrent = nullptr;

// user is the fixture's mLog, as registered in SetUp.
void CaptureLog(const char* message, void* user) {
  static_cast<std::vector<std::string>*>(user)->push_back(message);
}

int LuaNote(lua_State* L) {
  const char* text = lua_tostring(L, 1);
  if (gCurrent && text) gCurrent->Note(text);
  return 0;
}

}  // namespace

void RecordingGraphicsTest::SetUp() {
  ResetLogForTesting();
  AddLogListener(&CaptureLog, &mLog);
  const char* argv[] = {"nimbic"};
  mEngine = std::make_unique<Engine>(1, argv);
  gCurrent = this;
}

void RecordingGraphicsTest::TearDown() {
  mEngine.reset();
  gCurrent = nullptr;
  ResetLogForTesting();
}

void RecordingGraphicsTest::Note(const std::string& text) {
  if (mAdapter && mAdapter->GetDevice()) {
    Device().Note(text);
  } else {
    mBeforeDevice.push_back(text);
  }
}

void RecordingGraphicsTest::Start(const std::string& pipeline) {
  const std::string path = ::testing::TempDir() + "recording_pipeline_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".lua";
  // The file name carries the test name, so each test writes its own pipeline script.
  std::ofstream(path) << pipeline;
  const EventSink sink = [this](const std::string& text) { Note(text); };

  auto assets = std::make_unique<FakeAssetManager>(sink);
  auto window = std::make_unique<FakeWindow>(sink);
  auto adapter = std::make_unique<gfx::RecordingAdapter>();
  auto debugUI = std::make_unique<FakeDebugUI>(sink);
  // Raw pointers are taken before the moves below pass ownership to Graphics and the engine.
  mAssets = assets.get();
  mWindow = window.get();
  mAdapter = adapter.get();
  mDebugUI = debugUI.get();
  auto graphics = std::make_unique<Graphics>(std::move(adapter), path);
  mGraphics = graphics.get();
  mGraphics->SetDebugDrawing(std::make_unique<NotingDebugDrawing>(*mGraphics, sink));
  mGraphics->AddVideo(&mSwitchableVideo);
  mEngine->AddManager("AssetManager", std::move(assets));
  mEngine->AddManager("Window", std::move(window));
  mEngine->AddManager("Graphics", std::move(graphics));
  mEngine->AddManager("DebugUI", std::move(debugUI));
  lua_register(mEngine->GetScripting().GetState(), "note", &LuaNote);

  mAssets->RegisterFunctions();
  mWindow->RegisterFunctions();
  mDebugUI->RegisterFunctions();
  mGraphics->RegisterFunctions();
  mGraphics->BindScript();
  mGraphics->Initialize();
}

void RecordingGraphicsTest::Frame() {
  mGraphics->Update();
  mGraphics->PostUpdate();
}

std::vector<std::string> RecordingGraphicsTest::Calls(const std::vector<std::string>& prefixes) {
  // Strips resource numbers such as "#4".
  static const std::regex number("#[0-9]+");
  std::vector<std::string> kept;
  for (const std::string& call : Device().GetCalls()) {
    bool keep = prefixes.empty();
    // rfind(prefix, 0) == 0 means the call starts with prefix. An empty prefix list keeps every
    // call.
    for (const std::string& prefix : prefixes) keep = keep || call.rfind(prefix, 0) == 0;
    if (keep) kept.push_back(std::regex_replace(call, number, ""));
  }
  return kept;
}

int RecordingGraphicsTest::CountCalls(const std::string& prefix) { return static_cast<int>(Calls({prefix}).size()); }

int RecordingGraphicsTest::CountLogged(const std::string& text) const {
  int count = 0;
  for (const std::string& message : mLog) count += message.find(text) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace Nimbic::testing
