/*
 * Exercises AssetManager's file loading through handlers registered per asset type, each with a
 * folder and callbacks that a Recorder turns into an ordered, labelled event list. Blocking loads
 * read and store within Load. Background loads read on loader threads, at most four at once by
 * default with the rest waiting on a stack, and are completed by Update on the calling thread. A
 * listener copies log output into a static list, so a check can see what was reported and how
 * often. Helpers pump Update until the manager reports done and read stored bytes back.
 */
#include "assets/AssetManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TempTree.h"
#include "engine/Log.h"

namespace Nimbic {
namespace {

using Testing::TempTree;

// "t3" style asset names.
std::string Numbered(char letter, int number) {
  // Numbered('t', 3) gives "t3".
  std::string name(1, letter);
  name += std::to_string(number);
  return name;
}

// Records every callback a handler receives, in order; the in-thread one may come from any
// loader thread.
struct Recorder {
  explicit Recorder(std::string name) : label(std::move(name)) {}
  // Prefixed to every event, as in "A:start ...", so two recorders' lists stay apart.
  std::string label;
  // Guards events and threadCallers, which loader threads append to while the main thread reads
  // them.
  std::mutex mutex;
  std::vector<std::string> events;
  std::vector<std::thread::id> threadCallers;
  // Data pointers handed to OnLoaded, compared later with GetData to show the handler saw the
  // stored bytes themselves.
  std::vector<const unsigned char*> keptBytes;

  void Add(std::string event) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(label + ":" + event);
  }
  static void OnLoaded(const char* type, const char* name, LoadedFile* file, void* user) {
    auto* self = static_cast<Recorder*>(user);
    self->keptBytes.push_back(file->data.data());
    self->Add(std::string("loaded ") + type + " " + name + " " + std::to_string(file->data.size()));
  }
  static void OnLoadedInThread(const char* type, LoadedFile* file, void* user) {
    auto* self = static_cast<Recorder*>(user);
    {
      std::lock_guard<std::mutex> lock(self->mutex);
      self->threadCallers.push_back(std::this_thread::get_id());
    }
    self->Add(std::string("thread ") + type + " " + std::to_string(file->data.size()) +
              (file->error.empty() ? "" : " failed"));
  }
  static void OnLoadStart(const char* type, const char* name, const char* path, void* user) {
    static_cast<Recorder*>(user)->Add(std::string("start ") + type + " " + name + " " + path);
  }
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
  }
  std::size_t Count(const std::string& prefix) {
    std::size_t count = 0;
    // rfind at position 0 is a starts-with test, and the bool adds 0 or 1.
    for (const std::string& event : Events()) count += event.rfind(label + ":" + prefix, 0) == 0;
    return count;
  }
};

// A function-local static shared by all tests. Each test clears it and reattaches the listener
// after resetting the log.
std::vector<std::string>& LogLines() {
  static std::vector<std::string> lines;
  return lines;
}

void CollectLog(const char* message, void*) { LogLines().push_back(message); }

class AssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogForTesting();
    LogLines().clear();
    AddLogListener(CollectLog, nullptr);
    // The trailing slash matters, because expected paths are built as the directory plus the file
    // name.
    directory = tree.Path() + "/textures/";
  }

  void Register(Recorder& recorder, const char* type = "Texture2D") {
    manager.RegisterHandler(type, directory.c_str(), Recorder::OnLoaded, Recorder::OnLoadedInThread,
                            IgnoreAssetLoaded, Recorder::OnLoadStart, &recorder);
  }

  // Runs frames until the manager reports it is done (two idle updates), or gives up.
  void PumpUntilDone(AssetManager& target) {
    // Bounded by time rather than frames, since a loader thread may be slow to get a core. The
    // ASSERT below returns only from this helper, not from the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!target.IsDoneLoading() && std::chrono::steady_clock::now() < deadline) {
      target.Update();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(target.IsDoneLoading());
  }
  void PumpUntilDone() { PumpUntilDone(manager); }

  std::string Bytes(const char* type, const char* name) {
    // Starts at 99, so a missing asset must be seen to set the count to 0.
    std::size_t count = 99;
    const unsigned char* data = manager.GetData(type, name, &count);
    if (!data) {
      EXPECT_EQ(count, 0u);
      return "<absent>";
    }
    return std::string(reinterpret_cast<const char*>(data), count);
  }

  bool LogHas(const std::string& text) {
    for (const std::string& line : LogLines()) {
      if (line == text) return true;
    }
    return false;
  }

  TempTree tree;
  std::string directory;
  AssetManager manager;
};

TEST_F(AssetManagerTest, BlockingLoadCallsEveryHandlerInOrderWithTheFileBytes) {
  tree.WriteFile("textures/stone.png", "stone bytes");
  Recorder first{"A"}, second{"B"};
  Register(first);
  Register(second);
  const std::string path = directory + "stone.png";

  EXPECT_TRUE(manager.Load("Texture2D", "stone.png", nullptr, true));

  // "stone bytes" is 11 bytes long. Each handler sees start, with the full path, before loaded.
  EXPECT_EQ(first.Events(), (std::vector<std::string>{"A:start Texture2D stone.png " + path,
                                                        "A:loaded Texture2D stone.png 11"}));
  EXPECT_EQ(second.Events(), (std::vector<std::string>{"B:start Texture2D stone.png " + path,
                                                         "B:loaded Texture2D stone.png 11"}));
  EXPECT_EQ(Bytes("Texture2D", "stone.png"), "stone bytes");
  // The handler was given the stored bytes themselves.
  std::size_t count = 0;
  EXPECT_EQ(first.keptBytes.at(0), manager.GetData("Texture2D", "stone.png", &count));
  // The blocking flag of the last Load holds until the next Update clears it.
  EXPECT_TRUE(manager.IsLoadCallBlocking());
  manager.Update();
  EXPECT_FALSE(manager.IsLoadCallBlocking());
}

TEST_F(AssetManagerTest, BackgroundLoadReadsOnALoaderThreadAndFinishesOnTheMainThread) {
  tree.WriteFile("textures/grass.png", "green");
  Recorder first{"A"}, second{"B"};
  Register(first);
  Register(second);

  // A background Load returns false at once. The asset is stored as "Grass", so a lookup by file
  // name finds nothing.
  EXPECT_FALSE(manager.Load("Texture2D", "grass.png", "Grass", false));
  EXPECT_FALSE(manager.IsLoadCallBlocking());
  PumpUntilDone();

  EXPECT_EQ(first.Events(), (std::vector<std::string>{"A:start Texture2D Grass " + directory + "grass.png",
                                                        "A:thread Texture2D 5", "A:loaded Texture2D Grass 5"}));
  EXPECT_EQ(second.Count("thread Texture2D 5"), 1u);
  EXPECT_EQ(second.Count("loaded Texture2D Grass 5"), 1u);
  ASSERT_EQ(first.threadCallers.size(), 1u);
  // The in-thread callback ran on a loader thread, not this one.
  EXPECT_NE(first.threadCallers[0], std::this_thread::get_id());
  EXPECT_EQ(Bytes("Texture2D", "Grass"), "green");
  EXPECT_EQ(Bytes("Texture2D", "grass.png"), "<absent>");
}

TEST_F(AssetManagerTest, ALoadedAssetIsAnsweredFromTheTableWithoutAnyHandler) {
  tree.WriteFile("textures/a.png", "first");
  Recorder recorder{"A"};
  Register(recorder);
  ASSERT_TRUE(manager.Load("Texture2D", "a.png", nullptr, true));
  // Changing the file afterwards shows the later loads never reread it: no new events, no active
  // load and the old bytes.
  tree.WriteFile("textures/a.png", "changed on disk");
  const std::size_t eventsBefore = recorder.Events().size();

  EXPECT_TRUE(manager.Load("Texture2D", "a.png", nullptr, false));
  EXPECT_TRUE(manager.Load("Texture2D", "a.png", nullptr, true));

  EXPECT_EQ(recorder.Events().size(), eventsBefore);
  EXPECT_EQ(manager.GetActiveLoadCount(), 0u);
  EXPECT_EQ(Bytes("Texture2D", "a.png"), "first");
}

// Game data names its folders the Windows way; a message names the path as this system does.
TEST_F(AssetManagerTest, AMissingFileIsNamedWithForwardSlashes) {
  Recorder recorder{"A"};
  // Folders are written with backslashes, as game data gives them.
  manager.RegisterHandler("Model", "..\\assets\\models\\", Recorder::OnLoaded, Recorder::OnLoadedInThread,
                          IgnoreAssetLoaded, Recorder::OnLoadStart, &recorder);
  for (bool blocking : {true, false}) {
    SCOPED_TRACE(blocking ? "blocking" : "background");
    // Resetting the log and reattaching the listener on each pass starts each case from an empty
    // capture.
    LogLines().clear();
    ResetLogForTesting();
    AddLogListener(CollectLog, nullptr);
    manager.Load("Model", blocking ? "nothere.model" : "nothere2.model", nullptr, blocking);
    PumpUntilDone();
    EXPECT_TRUE(LogHas(std::string("Unable to load file '../assets/models/") +
                       (blocking ? "nothere.model" : "nothere2.model") + "'\n"));
  }
}

TEST_F(AssetManagerTest, FailedLoadsAreLoggedOnceStoreNothingAndMayBeRetried) {
  tree.WriteFile("textures/empty.png", "");
  tree.MakeDirectory("textures/folder.png");
  // mkfifo makes a named pipe. Opening it for reading would wait for a writer that never comes.
  ASSERT_EQ(::mkfifo((directory + "pipe.png").c_str(), 0600), 0);
  Recorder recorder{"A"};
  Register(recorder);
  struct Case {
    const char* file;
    bool blocking;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing.png", true, "Unable to load file '" + directory + "missing.png'\n"},
      {"missing2.png", false, "Unable to load file '" + directory + "missing2.png'\n"},
      {"empty.png", true, "File '" + directory + "empty.png' was opened but had no data\n"},
      {"empty.png", false, "File '" + directory + "empty.png' was opened but had no data\n"},
      // Neither may block a thread waiting for a writer or read a directory as a file.
      {"pipe.png", true, "Unable to load file '" + directory + "pipe.png'\n"},
      {"pipe.png", false, "Unable to load file '" + directory + "pipe.png'\n"},
      {"folder.png", false, "Unable to load file '" + directory + "folder.png'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.blocking ? " blocking" : " background"));
    LogLines().clear();
    ResetLogForTesting();
    AddLogListener(CollectLog, nullptr);
    // Load returns true exactly for the blocking cases, whether or not they fail.
    EXPECT_EQ(manager.Load("Texture2D", c.file, nullptr, c.blocking), c.blocking);
    PumpUntilDone();
    EXPECT_TRUE(LogHas(c.message));
    EXPECT_EQ(Bytes("Texture2D", c.file), "<absent>");
    // A failed load is not stored, so the same call reads the file again.
    EXPECT_EQ(manager.Load("Texture2D", c.file, nullptr, c.blocking), c.blocking);
    PumpUntilDone();
    // Two loads leave one line, because the repeated failure is not logged again.
    EXPECT_EQ(LogLines().size(), 1u) << "the same failure is logged once";
  }
  EXPECT_EQ(recorder.Count("loaded"), 0u);
  // Seven cases loaded twice give 14 starts. The four background cases loaded twice give the 8
  // failed in-thread events checked next.
  EXPECT_EQ(recorder.Count("start"), 2 * cases.size());
  // The in-thread callback still sees the failed file of a background load.
  EXPECT_EQ(recorder.Count("thread Texture2D 0 failed"), 8u);
}

TEST_F(AssetManagerTest, AShortReadIsAFailedLoad) {
  // A kernel attribute file claims 4096 bytes and delivers far fewer.
  const char* shortFile = "/sys/kernel/mm/transparent_hugepage/enabled";
  struct stat info {};
  // Only a regular file whose stat size is exactly 4096 qualifies; elsewhere the test is skipped.
  if (::stat(shortFile, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 4096) {
    GTEST_SKIP() << "no file that reads short on this machine";
  }
  Recorder recorder{"A"};
  // An empty folder, so the absolute path is read as given.
  manager.RegisterHandler("Raw", "", Recorder::OnLoaded, Recorder::OnLoadedInThread, IgnoreAssetLoaded,
                          Recorder::OnLoadStart, &recorder);

  // The blocking load returns true and the background one false, yet neither stores bytes.
  EXPECT_TRUE(manager.Load("Raw", shortFile, nullptr, true));
  EXPECT_FALSE(manager.Load("Raw", shortFile, "background", false));
  PumpUntilDone();

  EXPECT_EQ(Bytes("Raw", shortFile), "<absent>");
  EXPECT_EQ(Bytes("Raw", "background"), "<absent>");
  EXPECT_EQ(recorder.Count("loaded"), 0u);
  EXPECT_TRUE(LogHas(std::string("File '") + shortFile + "' could not be read in full\n"));
}

TEST_F(AssetManagerTest, MoreThanTheThreadLimitWaitOnAStackAndTheNewestStartsFirst) {
  Recorder recorder{"A"};
  Register(recorder);
  // File tN holds N bytes of 'x', so each stored size identifies its file.
  for (int i = 1; i <= 7; ++i) tree.WriteFile("textures/t" + std::to_string(i) + ".png", std::string(i, 'x'));

  for (int i = 1; i <= 7; ++i) {
    const std::string name = Numbered('t', i) + ".png";
    EXPECT_FALSE(manager.Load("Texture2D", name.c_str(), nullptr, false));
  }
  // Seven background loads against the default limit: four run and three wait.
  EXPECT_EQ(manager.GetActiveLoadCount(), 4u);
  EXPECT_EQ(manager.GetPendingLoadCount(), 3u);
  PumpUntilDone();

  for (int i = 1; i <= 7; ++i) {
    const std::string name = Numbered('t', i) + ".png";
    EXPECT_EQ(Bytes("Texture2D", name.c_str()), std::string(i, 'x'));
  }
  // Seven first starts, then each waiting request starts again when it is issued, newest first.
  std::vector<std::string> reissued;
  for (const std::string& event : recorder.Events()) {
    // Keeps the file name after the last '/' of each start event's path.
    if (event.rfind("A:start", 0) == 0) reissued.push_back(event.substr(event.rfind('/') + 1));
  }
  // 7 first starts plus 3 restarts of the waiting loads make 10. The last three are t7, t6, t5,
  // the reverse of their issue order.
  ASSERT_EQ(reissued.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(reissued.begin() + 7, reissued.end()),
            (std::vector<std::string>{"t7.png", "t6.png", "t5.png"}));
  EXPECT_EQ(recorder.Count("loaded"), 7u);
  EXPECT_EQ(recorder.Count("thread"), 7u);
}

TEST_F(AssetManagerTest, TheThreadLimitCanBeLowered) {
  // The constructor argument lowers the thread limit to one, so the second load waits.
  AssetManager single(1);
  Recorder recorder{"A"};
  single.RegisterHandler("Texture2D", directory.c_str(), Recorder::OnLoaded, Recorder::OnLoadedInThread,
                         IgnoreAssetLoaded, Recorder::OnLoadStart, &recorder);
  tree.WriteFile("textures/a.png", "a");
  tree.WriteFile("textures/b.png", "b");
  single.Load("Texture2D", "a.png", nullptr, false);
  single.Load("Texture2D", "b.png", nullptr, false);
  EXPECT_EQ(single.GetActiveLoadCount(), 1u);
  EXPECT_EQ(single.GetPendingLoadCount(), 1u);
  PumpUntilDone(single);
  EXPECT_EQ(recorder.Count("loaded"), 2u);
}

TEST_F(AssetManagerTest, DuplicateBackgroundLoadsShareOneReadAndKeepTheFirstBytes) {
  tree.WriteFile("textures/song.ogg", "music bytes");
  Recorder recorder{"A"};
  Register(recorder, "Music");
  // Fill the threads with other work so duplicates also meet on the waiting stack.
  for (int i = 0; i < 4; ++i) tree.WriteFile("textures/f" + std::to_string(i), "filler");
  // Four filler loads take all four threads, so both song.ogg requests meet on the waiting stack.
  for (int i = 0; i < 4; ++i) manager.Load("Music", Numbered('f', i).c_str(), nullptr, false);
  EXPECT_FALSE(manager.Load("Music", "song.ogg", nullptr, false));
  EXPECT_FALSE(manager.Load("Music", "song.ogg", nullptr, false));
  PumpUntilDone();
  EXPECT_FALSE(manager.Load("Music", "song.ogg", "again", false));
  EXPECT_FALSE(manager.Load("Music", "song.ogg", "again", false));
  PumpUntilDone();

  EXPECT_EQ(recorder.Count("loaded Music song.ogg"), 1u);
  // "music bytes" is 11 bytes. One read serves song.ogg and one serves the name "again", whose two
  // requests also share a read.
  EXPECT_EQ(recorder.Count("thread Music 11"), 2u) << "one read per name";
  EXPECT_EQ(recorder.Count("loaded Music again"), 1u);
  std::size_t count = 0;
  const unsigned char* stored = manager.GetData("Music", "song.ogg", &count);
  // What the handler kept is what the table still holds: nothing was freed under it.
  ASSERT_FALSE(recorder.keptBytes.empty());
  // The pointer the table returns is among those handed to OnLoaded, so no duplicate freed the
  // bytes a handler kept.
  EXPECT_TRUE(std::find(recorder.keptBytes.begin(), recorder.keptBytes.end(), stored) != recorder.keptBytes.end());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored), count), "music bytes");
}

TEST_F(AssetManagerTest, ABlockingLoadOfANameInFlightCompletesThatLoad) {
  // A 1 MiB file, large enough that the background read is likely still running when the blocking
  // Load of the same name arrives.
  tree.WriteFile("textures/big.png", std::string(1 << 20, 'b'));
  Recorder recorder{"A"};
  Register(recorder);
  EXPECT_FALSE(manager.Load("Texture2D", "big.png", nullptr, false));
  EXPECT_TRUE(manager.Load("Texture2D", "big.png", nullptr, true));

  // The blocking Load completed the in-flight load: nothing is active, the full size is stored,
  // and there is one start, one read and one loaded event in all.
  EXPECT_EQ(manager.GetActiveLoadCount(), 0u);
  EXPECT_EQ(Bytes("Texture2D", "big.png").size(), 1u << 20);
  PumpUntilDone();
  EXPECT_EQ(recorder.Count("loaded"), 1u);
  EXPECT_EQ(recorder.Count("thread"), 1u);
  EXPECT_EQ(recorder.Count("start"), 1u);
}

TEST_F(AssetManagerTest, DoneLoadingComesOnTheSecondIdleUpdateAndAnyLoadClearsIt) {
  tree.WriteFile("textures/a.png", "a");
  EXPECT_FALSE(manager.IsDoneLoading());
  manager.Load("Texture2D", "a.png", nullptr, true);
  // Done comes only on the second idle Update after a Load: false, then true, then still true.
  const std::vector<bool> expected = {false, true, true};
  for (bool done : expected) {
    manager.Update();
    EXPECT_EQ(manager.IsDoneLoading(), done);
  }
  manager.Load("Texture2D", "a.png", nullptr, true);  // answered from the table, still a Load
  EXPECT_FALSE(manager.IsDoneLoading());
  manager.Update();
  EXPECT_FALSE(manager.IsDoneLoading());
  manager.Update();
  EXPECT_TRUE(manager.IsDoneLoading());
}

TEST_F(AssetManagerTest, NestedLoadsFollowTheBlockingOfTheLoadThatRunsTheHandler) {
  struct Nested {
    AssetManager* manager;
    std::vector<bool> results;
    static void OnModel(const char*, const char*, LoadedFile*, void* user) {
      auto* self = static_cast<Nested*>(user);
      // The nested load copies the blocking flag of the load whose handler runs, giving true for
      // m1 and false for m2.
      const bool blocking = self->manager->IsLoadCallBlocking();
      self->results.push_back(self->manager->Load("Texture2D", blocking ? "blocking.png" : "background.png",
                                                  nullptr, blocking));
    }
  } nested{&manager, {}};
  manager.RegisterHandler("Model", directory.c_str(), Nested::OnModel, nullptr, nullptr, nullptr, &nested);
  // Texture2D gets a handler with no callbacks, so the nested loads read from the same folder.
  manager.RegisterHandler("Texture2D", directory.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
  tree.WriteFile("textures/m1", "model");
  tree.WriteFile("textures/m2", "model");
  tree.WriteFile("textures/blocking.png", "t");
  tree.WriteFile("textures/background.png", "t");

  manager.Load("Model", "m1", nullptr, true);
  // The Update between clears the blocking flag left by m1's load.
  manager.Update();
  manager.Load("Model", "m2", nullptr, false);
  PumpUntilDone();

  EXPECT_EQ(nested.results, (std::vector<bool>{true, false}));
  EXPECT_EQ(Bytes("Texture2D", "blocking.png"), "t");
  EXPECT_EQ(Bytes("Texture2D", "background.png"), "t");
}

TEST_F(AssetManagerTest, PathsAreNormalizedAndRetriedIgnoringCase) {
  tree.WriteFile("Models/Ship.BIN", "ship");
  // The folder is registered as "\models\" with backslashes while the file is "Models/Ship.BIN".
  // Loading "ship.bin" succeeds, so the path is normalised and the lookup retried ignoring case.
  manager.RegisterHandler("Model", (tree.Path() + "\\models\\").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(manager.Load("Model", "ship.bin", nullptr, true));
  EXPECT_EQ(Bytes("Model", "ship.bin"), "ship");
}

TEST_F(AssetManagerTest, AnUnregisteredTypeReadsTheNameAsGivenAndStoresIt) {
  tree.WriteFile("loose.txt", "loose");
  // An unregistered type has no folder, so the full path is passed as the file name.
  const std::string path = tree / "loose.txt";
  EXPECT_TRUE(manager.Load("Unknown", path.c_str(), "loose", true));
  EXPECT_EQ(Bytes("Unknown", "loose"), "loose");
  // The asset is stored under its type only.
  EXPECT_EQ(Bytes("Texture2D", "loose"), "<absent>");
}

TEST_F(AssetManagerTest, NamedFunctionsReachTheManager) {
  manager.RegisterFunctions();
  tree.WriteFile("textures/n.png", "named");
  Recorder recorder{"A"};
  // After RegisterFunctions, each manager function is reached by its name, with the template
  // argument giving the call's form.
  CallNamed<RegisterHandlerCall>(manager, "RegisterHandler", "Texture2D", directory.c_str(), Recorder::OnLoaded,
                                 Recorder::OnLoadedInThread, IgnoreAssetLoaded, Recorder::OnLoadStart,
                                 static_cast<void*>(&recorder));
  EXPECT_TRUE(CallNamed<LoadCall>(manager, "Load", "Texture2D", "n.png", nullptr, true));
  EXPECT_TRUE(CallNamed<IsLoadCallBlockingCall>(manager, "IsLoadCallBlocking"));
  std::size_t count = 0;
  const unsigned char* data = CallNamed<GetDataCall>(manager, "GetData", "Texture2D", "n.png", &count);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), count), "named");
  CallNamed<UnloadCall>(manager, "Unload", "Texture2D", "n.png");
  // Unload leaves the bytes at the same address.
  EXPECT_EQ(manager.GetData("Texture2D", "n.png", &count), data) << "files stay loaded for the run";
  EXPECT_EQ(recorder.Count("loaded"), 1u);
  manager.Update();
  // Two idle Updates reach the done state.
  manager.Update();
  EXPECT_TRUE(CallNamed<IsDoneLoadingCall>(manager, "IsDoneLoading"));
}

TEST_F(AssetManagerTest, DestroyingTheManagerWaitsForRunningLoads) {
  // A static atomic, because the callback is a plain function given no user data; it is reset in
  // case the test runs again.
  static std::atomic<int> finishedCallbacks;
  finishedCallbacks = 0;
  struct Slow {
    static void OnLoadedInThread(const char*, LoadedFile* file, void*) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // Touches the file after the owner has started to go away.
      if (!file->data.empty() && file->data[0] == 's') ++finishedCallbacks;
    }
  };
  // Six loads against the default four threads: four start and two wait.
  for (int i = 0; i < 6; ++i) tree.WriteFile("textures/s" + std::to_string(i), "slow");
  {
    AssetManager doomed;
    doomed.RegisterHandler("Texture2D", directory.c_str(), nullptr, Slow::OnLoadedInThread, nullptr, nullptr,
                           nullptr);
    for (int i = 0; i < 6; ++i) doomed.Load("Texture2D", Numbered('s', i).c_str(), nullptr, false);
  }
  // The destructor returned only after the four running callbacks finished, and the two waiting
  // loads never ran.
  EXPECT_EQ(finishedCallbacks.load(), 4) << "the four running loads finish; the waiting two never start";
}

}  // namespace
}  // namespace Nimbic
