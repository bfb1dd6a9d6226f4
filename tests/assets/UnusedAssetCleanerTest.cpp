/*
 * These tests check UnusedAssetCleaner and UsedFileKey on a temporary tree that holds an assets
 * directory next to an outside directory which no run may touch. The cleaner gets an assets root,
 * a set of used keys made by UsedFileKey and a semicolon-separated list of protected extensions.
 * Run deletes unused regular files and returns whether it accepted the root. Further tests cover
 * refused roots, file systems and mounts inside the tree, and the AssetManager's own clean-up run
 * from a working directory beside the tree.
 */
#include "assets/UnusedAssetCleaner.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "TempTree.h"
#include "assets/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

using Testing::FileExists;
using Testing::ReadWhole;
using Testing::TempTree;

// A game's tree beside a directory that does not belong to it.
class CleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogForTesting();
    // The tests below refuse a root whose scripts/EngineSetup.lua is missing or not a regular
    // file, so every accepted tree needs this script.
    tree.WriteFile("assets/scripts/EngineSetup.lua", "-- setup");
    tree.WriteFile("outside/precious.png", "keep me");
    tree.WriteFile("outside/deep/precious.dds", "keep me too");
    assets = tree / "assets";
  }

  // The default list protects scripts and video files. The root is passed with a trailing slash.
  bool Run(const std::set<std::string>& used, const char* protectedExtensions = "lua;avi;wmv;mpg;mov") {
    return UnusedAssetCleaner(assets + "/", used, protectedExtensions).Run();
  }

  TempTree tree;
  std::string assets;
};

// In these cases, backslashes become slashes and letters are lowercased. Empty and "." segments
// drop out, and ".." cancels the segment before it. At "/", a ".." stays at the root; in a
// relative path, a leading ".." is kept, as in "a/b/../../../c" -> "../c". A trailing separator is
// dropped, except for "/" alone.
TEST(UsedFileKeyTest, SpellingsOfOnePathMeetInOneKey) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"..\\assets\\Textures\\Foo.DDS", "../assets/textures/foo.dds"},
      {"../assets/textures/foo.dds", "../assets/textures/foo.dds"},
      {"../assets//textures/./foo.dds", "../assets/textures/foo.dds"},
      {"../assets/models/../textures/foo.dds", "../assets/textures/foo.dds"},
      {"/TMP/a/../../../x", "/x"},
      {"../../a", "../../a"},
      {"a/b/../../../c", "../c"},
      {"/", "/"},
      {"Textures\\", "textures"},
  };
  for (const auto& [path, key] : cases) EXPECT_EQ(UsedFileKey(path), key) << path;
}

TEST_F(CleanupTest, DeletesOnlyUnusedRegularFilesInsideTheTree) {
  struct Entry {
    const char* path;
    bool survives;
  };
  const std::vector<Entry> files = {
      {"scripts/EngineSetup.lua", true},
      {"scripts/Game.lua", true},            // protected extension
      {"scripts/Level.LUA", true},           // extensions compare case-insensitively, like paths
      {"videos/Intro.AVI", true},
      {"videos/Outro.Mov", true},
      {"textures/Foo.DDS", true},            // used under another spelling
      {"textures/unused.png", false},
      {"models/deep/er/unused.bin", false},  // walked to any depth
      {"models/deep/er/used.bin", true},
      {"videos/intro.avi", true},
      {"README", false},                     // no extension: the whole name is compared
      {".git/config", true},                 // dot directories are not entered
      {"textures/.hidden.png", false},       // only directories are skipped for a leading dot
  };
  for (const Entry& e : files) tree.WriteFile(std::string("assets/") + e.path, "data");
  // Links into the outside world, and entries that are not regular files.
  ASSERT_EQ(::symlink((tree / "outside").c_str(), (assets + "/linked_dir").c_str()), 0);
  ASSERT_EQ(::symlink((tree / "outside/precious.png").c_str(), (assets + "/textures/linked.png").c_str()), 0);
  // A FIFO named like a PNG is not a regular file, so it must survive.
  ASSERT_EQ(::mkfifo((assets + "/textures/pipe.png").c_str(), 0600), 0);

  // Both keys are built from other spellings (backslashes, other case) and must still match the
  // files written above.
  const std::set<std::string> usedHere = {UsedFileKey(assets + "\\TEXTURES\\foo.dds"),
                                          UsedFileKey(assets + "/models/deep/er/used.bin")};
  ASSERT_TRUE(Run(usedHere));

  for (const Entry& e : files) EXPECT_EQ(FileExists(assets + "/" + e.path), e.survives) << e.path;
  EXPECT_TRUE(FileExists(assets + "/linked_dir")) << "a link is not a regular file";
  EXPECT_TRUE(FileExists(assets + "/textures/linked.png"));
  EXPECT_TRUE(FileExists(assets + "/textures/pipe.png"));
  EXPECT_EQ(ReadWhole(tree / "outside/precious.png"), "keep me");
  EXPECT_EQ(ReadWhole(tree / "outside/deep/precious.dds"), "keep me too");
  EXPECT_TRUE(FileExists(assets + "/models/deep/er")) << "directories are never removed";
}

TEST_F(CleanupTest, ProtectedExtensionsComeFromTheCallersList) {
  tree.WriteFile("assets/scripts/Other.lua", "x");
  tree.WriteFile("assets/sounds/a.wav", "x");
  tree.WriteFile("assets/sounds/b.ogg", "x");
  tree.WriteFile("assets/sounds/C.OGG", "x");
  tree.WriteFile("assets/sounds/d.Flac", "x");
  // The caller's list replaces the default, so .lua is no longer protected. Both the list and the
  // file names compare case-insensitively.
  ASSERT_TRUE(Run({}, "wav;OGG;fLaC"));
  EXPECT_FALSE(FileExists(assets + "/scripts/Other.lua"));
  EXPECT_TRUE(FileExists(assets + "/sounds/a.wav"));
  EXPECT_TRUE(FileExists(assets + "/sounds/b.ogg"));
  EXPECT_TRUE(FileExists(assets + "/sounds/C.OGG"));
  EXPECT_TRUE(FileExists(assets + "/sounds/d.Flac"));
}

TEST_F(CleanupTest, RefusesATreeThatIsNotAnAssetsTree) {
  tree.WriteFile("plain/file.png", "x");
  // EngineSetup.lua exists here, but as a directory, so this root must be refused.
  tree.WriteFile("fake/scripts/EngineSetup.lua/inside", "a directory, not the script");
  tree.WriteFile("fake/file.png", "x");
  tree.WriteFile("assets/textures/file.png", "x");
  // The root itself is a link to a valid tree; the cleaner must refuse it rather than follow it.
  ASSERT_EQ(::symlink((tree / "assets").c_str(), (tree / "link_to_assets").c_str()), 0);
  tree.WriteFile("linked_scripts/target/EngineSetup.lua", "x");
  tree.WriteFile("linked_scripts/file.png", "x");
  // Here the scripts directory is a link, so the script is not inside the tree.
  ASSERT_EQ(::symlink((tree / "linked_scripts/target").c_str(), (tree / "linked_scripts/scripts").c_str()), 0);

  for (const char* root : {"plain", "fake", "link_to_assets", "linked_scripts", "does_not_exist"}) {
    EXPECT_FALSE(UnusedAssetCleaner(tree / root, {}, "").Run()) << root;
  }
  EXPECT_TRUE(FileExists(tree / "plain/file.png"));
  EXPECT_TRUE(FileExists(tree / "fake/file.png"));
  EXPECT_TRUE(FileExists(tree / "linked_scripts/file.png"));
  EXPECT_TRUE(FileExists(assets + "/textures/file.png")) << "not through a link to the tree either";
}

TEST_F(CleanupTest, DoesNotCrossIntoAnotherFileSystemOrMount) {
  tree.MakeDirectory("assets/mounted");
  tree.MakeDirectory("assets/bound");
  tree.WriteFile("assets/textures/unused.png", "x");
  // The mounts live in a private namespace of a child process and go away with it. The bind
  // mount shows the outside directory on the same device, so only its mount sets it apart.
  const pid_t child = ::fork();
  // After fork, each path below is either the child, which runs the cleaner, or the parent, which
  // waits for it.
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The private mount namespace and MS_PRIVATE keep both mounts from reaching the parent. Any
    // failure exits 2, which the parent turns into a skip.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", (assets + "/mounted").c_str(), "tmpfs", 0, "size=1m") != 0 ||
        ::mount((tree / "outside").c_str(), (assets + "/bound").c_str(), nullptr, MS_BIND, nullptr) != 0) {
      ::_exit(2);
    }
    // A file on the tmpfs mount, which the cleaner must not reach.
    FILE* f = std::fopen((assets + "/mounted/other_fs.png").c_str(), "w");
    if (!f) ::_exit(3);
    std::fclose(f);
    const bool ran = UnusedAssetCleaner(assets + "/", {}, "lua").Run();
    const bool kept = FileExists(assets + "/mounted/other_fs.png");
    const bool deleted = !FileExists(assets + "/textures/unused.png");
    ::_exit(ran && kept && deleted ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other file system's file must survive, the tree's be deleted";
  // The bind mount showed the outside directory inside the tree, so an unchanged file here means
  // the cleaner did not cross that mount.
  EXPECT_EQ(ReadWhole(tree / "outside/precious.png"), "keep me");
  EXPECT_EQ(ReadWhole(tree / "outside/deep/precious.dds"), "keep me too");
}

// The manager's own clean-up walks "../assets/" from the working directory, counting the files
// it loaded, the names it was told about and the scripts that ran as used.
TEST_F(CleanupTest, TheManagerKeepsLoadedNamedAndRunFiles) {
  // Running from bin makes "../assets/" resolve to this tree's assets directory.
  tree.MakeDirectory("bin");
  tree.WriteFile("assets/textures/Loaded.PNG", "x");
  tree.WriteFile("assets/textures/unused.png", "x");
  tree.WriteFile("assets/ai/navmesh.txt", "x");
  tree.WriteFile("assets/scripts/Ran.lua", "x = 1");
  tree.WriteFile("assets/scripts/NeverRan.lua", "x = 2");
  char previous[PATH_MAX];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir((tree / "bin").c_str()), 0);
  {
    const char* argv[] = {"nimbic"};
    Engine engine(1, argv);
    engine.GetScripting().RunFile("../assets/scripts/Ran.lua");
    AssetManager manager;
    // The handler's path uses backslashes. The name loaded below differs in case from Loaded.PNG
    // on disk, and the test expects the load to succeed and the file to be kept.
    manager.RegisterHandler("Texture2D", "..\\assets\\textures\\", nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(manager.Load("Texture2D", "loaded.png", nullptr, true));
    manager.AddFilename("../assets/ai/navmesh.txt");
    // An empty ignore list protects no extension, so EngineSetup.lua and NeverRan.lua are deleted
    // because no script run here used them.
    manager.ClearUnusedAssetsIgnoreTypes("");
  }
  // The previous directory is restored only after the engine and manager have gone out of scope in
  // bin.
  ASSERT_EQ(::chdir(previous), 0);

  EXPECT_TRUE(FileExists(assets + "/textures/Loaded.PNG"));
  EXPECT_TRUE(FileExists(assets + "/ai/navmesh.txt"));
  EXPECT_TRUE(FileExists(assets + "/scripts/Ran.lua"));
  EXPECT_FALSE(FileExists(assets + "/scripts/NeverRan.lua"));
  EXPECT_FALSE(FileExists(assets + "/textures/unused.png"));
  EXPECT_FALSE(FileExists(assets + "/scripts/EngineSetup.lua")) << "no script ran it in this test";
}

}  // namespace
}  // namespace Nimbic
