// End to end: a game marked as installed is run read-only, with everything it writes under the
// player's data folder; a game run from its folder writes in its bin/ as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "EngineProcess.h"

namespace Nimbic::Testing {
namespace {

namespace fs = std::filesystem;

// Every entry under folder with its size, to see that a run changed nothing there.
std::set<std::string> Listing(const std::string& folder) {
  // Each entry is recorded as its path relative to folder plus its size, or "dir" for a folder, so
  // a file rewritten with a different length also changes the set.
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string size = entry.is_regular_file() ? std::to_string(entry.file_size()) : "dir";
    entries.insert(fs::relative(entry.path(), folder).string() + " " + size);
  }
  return entries;
}

// Each test gets a fresh game tree marked as the installed game shipped-game, a data folder given
// to the engine as XDG_DATA_HOME, and a separate start folder, so the working directory is neither
// the game nor its data.
class InstalledGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Never loaded: in a writable game the clean-up below would delete it.
    mGame.Write("textures/unused.png", "not used");
    // The marker's first line names the game; DataFolder relies on this name.
    Mark("shipped-game");
  }

  // The marker is rewritten in full, so a test can call Mark again to try another name.
  void Mark(const std::string& name) { std::ofstream(mGame.Root() + "/installed-game") << name << "\n"; }

  EngineRun Run(const std::vector<std::string>& script, Environment environment = {}) {
    // The game root is the first argument, and the script arguments follow it.
    std::vector<std::string> arguments{mGame.Root()};
    arguments.insert(arguments.end(), script.begin(), script.end());
    // mData is used only when the caller did not mention XDG_DATA_HOME; an empty value from the
    // caller is kept and makes RunProcess unset the variable.
    if (!environment.count("XDG_DATA_HOME")) environment["XDG_DATA_HOME"] = mData.Path();
    return RunProcess(mStart.Path(), EnginePath(), arguments, 60.0, environment);
  }

  std::string DataFolder() const { return mData.Path() + "/shipped-game"; }
  // The expected messages are built from the canonical path of the tree, with symlinks and dots
  // resolved.
  std::string GameFolder() const { return fs::canonical(mGame.Root()).string(); }

  GameTree mGame;
  TemporaryFolder mData;
  TemporaryFolder mStart;
};

TEST_F(InstalledGameTest, WorksInTheDataFolderSaysWhereAndLeavesItsTreeAlone) {
  // In a writable game ClearUnusedAssets would delete textures/unused.png, so an unchanged listing
  // afterwards shows that the installed tree was left read-only.
  const std::set<std::string> before = Listing(mGame.Root());
  const EngineRun run = Run({"--log", "run.log", "-script", "print('save folder: ' .. Engine:GetSaveFolder())",
                             "local f = io.open(Engine:GetSaveFolder() .. 'progress.txt', 'w') f:write('level 2') f:close()",
                             "AssetManager:ClearUnusedAssets()", "Engine:Exit()"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("shipped-game is installed in " + GameFolder() + "; screenshots, logs and saves go to " +
                            DataFolder() + "/bin"),
            std::string::npos)
      << run.output;
  // The save folder ends with a slash, so the script's concatenation writes
  // DataFolder()/bin/progress.txt.
  EXPECT_NE(run.output.find("save folder: " + DataFolder() + "/bin/\n"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_regular_file(DataFolder() + "/bin/progress.txt"));
  EXPECT_TRUE(fs::is_regular_file(DataFolder() + "/bin/run.log")) << "a relative --log goes to the data folder";
  // The data folder reaches the game's assets through a symlink to the installed tree.
  EXPECT_EQ(fs::read_symlink(DataFolder() + "/assets"), fs::path(GameFolder()) / "assets");
  EXPECT_EQ(Listing(mGame.Root()), before) << "the clean-up and every write stayed out of the installed tree";
  EXPECT_EQ(run.output.find("Erasing"), std::string::npos) << run.output;
}

TEST_F(InstalledGameTest, ALinkLeftByAnEarlierInstallationIsRenewed) {
  fs::create_directories(DataFolder());
  // A dangling link to a path that does not exist stands where the engine puts its assets link.
  fs::create_directory_symlink("/nowhere/assets", DataFolder() + "/assets");
  const EngineRun run = Run({"-script", "Engine:Exit()"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(fs::read_symlink(DataFolder() + "/assets"), fs::path(GameFolder()) / "assets");
}

TEST_F(InstalledGameTest, RefusesWhatItCannotRunSafely) {
  struct Case {
    const char* what;
    const char* marker;          // the marker's first line
    bool assetsFolderInTheWay;   // a real folder where the link belongs
    const char* message;
  };
  // The first two markers are rejected as names; the third has a valid name but finds a real
  // folder, holding a file, where the assets link belongs.
  const Case cases[] = {
      {"a marker naming a path", "../escape", false, "does not name the game"},
      {"an empty marker", "", false, "does not name the game"},
      {"a folder of the player's in the way", "shipped-game", true, "is in the way"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mark(c.marker);
    // Cleared before each case so a folder left by one case cannot affect the next case's checks.
    fs::remove_all(DataFolder());
    if (c.assetsFolderInTheWay) {
      fs::create_directories(DataFolder() + "/assets");
      std::ofstream(DataFolder() + "/assets/mine.txt") << "kept";
    }
    const EngineRun run = Run({"-script", "Engine:Exit()"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    if (c.assetsFolderInTheWay) {
      // The player's file is still there, so the engine neither removed nor replaced the folder in
      // the way.
      EXPECT_TRUE(fs::is_regular_file(DataFolder() + "/assets/mine.txt"));
    } else {
      EXPECT_FALSE(fs::exists(DataFolder())) << "nothing was made for a refused game";
    }
  }
}

TEST_F(InstalledGameTest, TheDataFolderFollowsXdgDataHomeElseTheHomeFolder) {
  TemporaryFolder home;
  struct Case {
    const char* what;
    std::string xdgDataHome;  // empty: unset
    std::string expected;
  };
  // A relative XDG_DATA_HOME is treated like none, and both fall back to HOME/.local/share.
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", mData.Path() + "/xdg", mData.Path() + "/xdg/shipped-game/bin/"},
      {"relative XDG_DATA_HOME is ignored", "relative/data", home.Path() + "/.local/share/shipped-game/bin/"},
      {"no XDG_DATA_HOME", "", home.Path() + "/.local/share/shipped-game/bin/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // HOME is a temporary folder so the fallback path is known; an empty xdgDataHome makes
    // RunProcess remove the variable in the child.
    Environment environment{{"HOME", home.Path()}, {"XDG_DATA_HOME", c.xdgDataHome}};
    const EngineRun run = Run({"-script", "print('save folder: ' .. Engine:GetSaveFolder())", "Engine:Exit()"}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("save folder: " + c.expected + "\n"), std::string::npos) << run.output;
  }
}

// This tree has no installed-game marker, so the engine takes it as a game run from its folder.
TEST(SaveFolderTest, AGameRunFromItsFolderSavesInItsBinFolder) {
  GameTree game;
  TemporaryFolder start;
  const EngineRun run = RunProcess(start.Path(), EnginePath(),
                                   {game.Root(), "-script", "print('save folder: ' .. Engine:GetSaveFolder())", "Engine:Exit()"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The save folder is the canonical bin path of the tree, with a trailing slash.
  EXPECT_NE(run.output.find("save folder: " + fs::canonical(game.Root() + "/bin").string() + "/\n"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("is installed in"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace Nimbic::Testing
