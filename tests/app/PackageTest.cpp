// End to end: ./nimbic package ships the template game as a Debian package and an archive, and
// both run as installed games, writing only under the player's data folder. The packages are made
// once, from the engine this build made (building a Release engine here would double the cost),
// and every check runs on them in one test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EngineProcess.h"
#include "gfx/PngFile.h"

namespace Nimbic::Testing {
namespace {

namespace fs = std::filesystem;

// The driver script in the source tree, which runs the new and package commands.
const std::string kDriver = std::string(NIMBIC_SOURCE_DIR) + "/nimbic";
const std::string kName = "nimbic-test-game";
// The name and version below end up in the package file names, the installed paths and the
// archive's top folder.
const std::string kVersion = "1.2";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

// Relative paths only, without sizes, so a change shows when an entry was added or removed.
std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) entries.insert(fs::relative(entry.path(), folder));
  return entries;
}

// Five frames of the game, a screenshot by a relative path, and exit.
const std::vector<std::string> kShotScript{
    "--fps", "30", "-script", "local frames = 0", "AddUpdateFunction('shot', function()", "frames = frames + 1",
    "if frames == 5 then Graphics:SaveScreenshot('screenshots/packaged.png') end",
    "if frames == 6 then Engine:Exit() end", "end)"};

// The game ran its hello-world and its screenshot is a drawn picture, not one flat colour.
void ExpectARunThatDrew(const EngineRun& run, const std::string& screenshot) {
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Hello from GameStart.lua!"), std::string::npos) << run.output;
  // Both packaged runs must report themselves as installed games.
  EXPECT_NE(run.output.find(kName + " is installed in"), std::string::npos) << run.output;
  gfx::Image image;
  std::string error;
  ASSERT_TRUE(gfx::ReadPng(screenshot, image, error)) << error << "\n" << run.output;
  EXPECT_GT(image.width, 0u);
  EXPECT_GT(image.height, 0u);
  // Collects distinct RGB triples and stops at the second, leaving alpha out; a screenshot of a
  // single colour gives a set of size 1 and fails.
  const std::set<std::vector<uint8_t>> colours = [&] {
    std::set<std::vector<uint8_t>> found;
    for (std::size_t i = 0; i + 4 <= image.rgba.size(); i += 4) {
      found.insert({image.rgba.begin() + i, image.rgba.begin() + i + 3});
      if (found.size() > 1) break;
    }
    return found;
  }();
  EXPECT_GT(colours.size(), 1u) << "the screenshot is one flat colour";
}

// The packages of the template game, made once: building them is the slow part.
struct Packages {
  // Path of the .deb file made by the package command.
  std::string deb;
  // Path of the .tar.gz archive made by the package command.
  std::string archive;
};

void CheckTheDebianPackageHoldsEngineGameLauncherDesktopEntryAndIcon(const Packages& packages) {
  TemporaryFolder unpacked;
  // dpkg-deb -x unpacks the package's files into the current folder without installing them.
  const EngineRun extract = RunProcess(unpacked.Path(), "/usr/bin/dpkg-deb", {"-x", packages.deb, "."});
  ASSERT_EQ(extract.exitCode, 0) << extract.output;
  const fs::path root = unpacked.Path();
  // Game data lives in usr/share/games/<name>, the engine in usr/lib/games/<name>, and the
  // launcher in usr/games.
  const std::string game = "usr/share/games/" + kName;
  for (const std::string& path :
       {"usr/games/" + kName, "usr/lib/games/" + kName + "/nimbic", game + "/assets/scripts/EngineSetup.lua",
        game + "/assets/scripts/GameStart.lua", game + "/assets/shaders/display.fx", game + "/installed-game",
        "usr/share/applications/" + kName + ".desktop", "usr/share/icons/hicolor/128x128/apps/" + kName + ".png",
        "usr/share/doc/" + kName + "/copyright", "usr/share/doc/" + kName + "/changelog.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(root / path)) << path;
  }
  EXPECT_FALSE(fs::exists(root / game / "bin")) << "an installed game works in the data folder, not in a bin/ of its own";
  for (const std::string& program : {"usr/games/" + kName, "usr/lib/games/" + kName + "/nimbic"}) {
    // The mask keeps only the others_exec bit, so the check passes only when any user may run both
    // programs.
    EXPECT_EQ(fs::status(root / program).permissions() & fs::perms::others_exec, fs::perms::others_exec) << program;
  }
  // The launcher must exec the engine with the installed game folder and pass its own arguments on
  // through "$@".
  EXPECT_NE(ReadFile((root / "usr/games" / kName).string())
                .find("exec /usr/lib/games/" + kName + "/nimbic /usr/share/games/" + kName + " \"$@\""),
            std::string::npos);
  // The marker holds the package name and a newline, the same form Mark writes in the
  // installed-game tests.
  EXPECT_EQ(ReadFile((root / game / "installed-game").string()), kName + "\n");
  const std::string desktop = ReadFile((root / "usr/share/applications" / (kName + ".desktop")).string());
  EXPECT_NE(desktop.find("Exec=/usr/games/" + kName + "\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("Icon=" + kName + "\n"), std::string::npos) << desktop;
  EXPECT_EQ(ReadFile((root / "usr/share/icons/hicolor/128x128/apps" / (kName + ".png")).string()),
            ReadFile(std::string(NIMBIC_SOURCE_DIR) + "/packaging/nimbic-icon.png"))
      << "a game without assets/icon.png carries Nimbic's icon";
}

void CheckThePackageDependsOnRuntimePackagesOnly(const Packages& packages) {
  // dpkg-deb -f prints the Depends field, a comma-separated list in which each entry may carry a
  // version constraint in parentheses.
  const EngineRun field = RunProcess("/", "/usr/bin/dpkg-deb", {"-f", packages.deb, "Depends"});
  ASSERT_EQ(field.exitCode, 0) << field.output;
  std::set<std::string> depends;
  std::istringstream list(field.output);
  for (std::string entry; std::getline(list, entry, ',');) {
    std::istringstream words(entry);
    std::string package;
    // Reading the first word drops the leading space and any constraint, so " libgl1 (>= x)"
    // becomes "libgl1".
    words >> package;
    depends.insert(package);
  }
  for (const char* needed : {"libc6", "libsdl2-2.0-0", "libopenal1", "libepoxy0", "libgl1", "fonts-liberation"}) {
    EXPECT_TRUE(depends.count(needed)) << needed << " missing from: " << field.output;
  }
  for (const std::string& package : depends) {
    // A name ending in -dev would make players install a build package.
    EXPECT_FALSE(package.ends_with("-dev")) << package << " is a build package";
  }
}

// Installed into a throw-away root with dpkg; the launcher then runs in a private mount namespace
// where that root's /usr lies over the real one, so its fixed paths resolve and the system stays
// untouched.
void CheckTheInstalledGameRunsFromItsLauncherAndIsRemovedCleanly(const Packages& packages) {
  // Without root the check prints a note and returns without failing, and the other checks still
  // run.
  if (geteuid() != 0) {
    std::fprintf(stderr, "not installing: a throw-away root mounted over /usr needs root\n");
    return;
  }
  TemporaryFolder root;
  TemporaryFolder data;
  // dpkg with --root needs its database in that root: the updates and info folders and a status
  // file, created empty here.
  fs::create_directories(root.Path() + "/var/lib/dpkg/updates");
  fs::create_directories(root.Path() + "/var/lib/dpkg/info");
  std::ofstream(root.Path() + "/var/lib/dpkg/status");
  // The throw-away root holds no other package: its dependencies are checked above instead.
  const EngineRun install =
      RunProcess("/", "/usr/bin/dpkg", {"--root=" + root.Path(), "--force-depends", "-i", packages.deb});
  // --force-depends lets the install go ahead although the empty root holds none of the
  // dependencies.
  ASSERT_EQ(install.exitCode, 0) << install.output;
  const std::string installedGame = root.Path() + "/usr/share/games/" + kName;
  // The listing is taken after installing and compared after the run, so nothing the game wrote
  // may appear in its installed folder.
  const std::set<std::string> before = Listing(installedGame);

  // unshare gives the shell its own mount namespace, so the overlay over /usr is not seen outside
  // it; in sh -c, $0 is the next argument, the root path, and "$@" is kShotScript, while the
  // overlay puts root/usr above the real /usr, so the launcher's fixed paths find the installed
  // files.
  std::vector<std::string> arguments{"--mount", "--propagation", "private", "/bin/sh", "-c",
                                     "mount -t overlay overlay -o lowerdir=\"$0/usr:/usr\" /usr && exec /usr/games/" + kName +
                                         " \"$@\"",
                                     root.Path()};
  arguments.insert(arguments.end(), kShotScript.begin(), kShotScript.end());
  // XDG_DATA_HOME sends the game's writes into data, where the screenshot is looked for.
  const EngineRun run = RunProcess("/", "/usr/bin/unshare", arguments, 120.0,
                                   {{"XDG_DATA_HOME", data.Path()}});
  // The relative screenshot path resolves under <data>/<name>/bin, the installed game's save
  // folder.
  ExpectARunThatDrew(run, data.Path() + "/" + kName + "/bin/screenshots/packaged.png");
  EXPECT_NE(run.output.find(kName + " is installed in /usr/share/games/" + kName), std::string::npos) << run.output;
  EXPECT_EQ(Listing(installedGame), before);

  // --purge removes the package along with its configuration files from the throw-away root.
  const EngineRun removal = RunProcess("/", "/usr/bin/dpkg", {"--root=" + root.Path(), "--purge", kName});
  ASSERT_EQ(removal.exitCode, 0) << removal.output;
  for (const std::string& path : {"/usr/games/" + kName, "/usr/lib/games/" + kName, "/usr/share/games/" + kName,
                                  "/usr/share/applications/" + kName + ".desktop"}) {
    // Every installed path must be gone after the purge.
    EXPECT_FALSE(fs::exists(root.Path() + path)) << path;
  }
}

void CheckTheArchiveRunsFromWhereverItIsUnpacked(const Packages& packages) {
  TemporaryFolder unpacked;
  TemporaryFolder data;
  const EngineRun extract = RunProcess(unpacked.Path(), "/bin/tar", {"-xzf", packages.archive});
  ASSERT_EQ(extract.exitCode, 0) << extract.output;
  // The archive unpacks into one top folder named <name>-<version>, here nimbic-test-game-1.2.
  const std::string top = unpacked.Path() + "/" + kName + "-" + kVersion;
  for (const char* path : {"engine/nimbic", "game/assets/scripts/EngineSetup.lua", "game/installed-game"}) {
    EXPECT_TRUE(fs::is_regular_file(top + "/" + path)) << path;
  }
  const std::set<std::string> before = Listing(top);
  // Started from elsewhere, as a desktop or a terminal in the home folder would.
  const EngineRun run = RunProcess(data.Path(), top + "/" + kName, kShotScript, 120.0, {{"XDG_DATA_HOME", data.Path()}});
  ExpectARunThatDrew(run, data.Path() + "/" + kName + "/bin/screenshots/packaged.png");
  // The listing must be the same as before the run.
  EXPECT_EQ(Listing(top), before) << "nothing was written into the unpacked game";
}

TEST(PackageTest, TheTemplateGameShipsAsADebianPackageAndAnArchiveThatRunAsInstalledGames) {
  TemporaryFolder place;
  const EngineRun made = RunProcess(place.Path(), kDriver, {"new", "mygame"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // NIMBIC_PACKAGE_ENGINE makes packaging use the engine of this build, and packaging gets a 1200
  // s limit.
  const EngineRun packaging = RunProcess(place.Path(), kDriver,
                                         {"package", "mygame", "--name", kName, "--version", kVersion}, 1200.0,
                                         {{"NIMBIC_PACKAGE_ENGINE", EnginePath()}});
  ASSERT_EQ(packaging.exitCode, 0) << "packaging failed (lintian errors fail it too):\n" << packaging.output;
  // The package command writes nimbic-test-game_1.2_amd64.deb and
  // nimbic-test-game-1.2-linux-x86_64.tar.gz into place.
  const Packages packages{place.Path() + "/" + kName + "_" + kVersion + "_amd64.deb",
                          place.Path() + "/" + kName + "-" + kVersion + "-linux-x86_64.tar.gz"};
  {
    // Each block's trace labels its failures and ends with the block.
    SCOPED_TRACE("the Debian package's files");
    CheckTheDebianPackageHoldsEngineGameLauncherDesktopEntryAndIcon(packages);
  }
  {
    SCOPED_TRACE("the Debian package's dependencies");
    CheckThePackageDependsOnRuntimePackagesOnly(packages);
  }
  {
    SCOPED_TRACE("the installed Debian package");
    // This check returns early when not running as root, and the archive check still runs after
    // it.
    CheckTheInstalledGameRunsFromItsLauncherAndIsRemovedCleanly(packages);
  }
  {
    SCOPED_TRACE("the unpacked archive");
    CheckTheArchiveRunsFromWhereverItIsUnpacked(packages);
  }
}

TEST(PackageCommandTest, RefusesWhatCannotBePackaged) {
  GameTree game;
  TemporaryFolder place;
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;
  };
  // The first two cases lack a game; the others have a game but a name or version that the command
  // must reject.
  const Case cases[] = {
      {"no folder", {"package"}, "usage: ./nimbic package DIR"},
      {"a folder that is no game", {"package", place.Path()}, "has no assets/scripts/EngineSetup.lua"},
      {"a name that is no package name", {"package", game.Root(), "--name", "My Game"}, "cannot name a package"},
      {"a name that reaches into paths", {"package", game.Root(), "--name", "../x"}, "cannot name a package"},
      {"a version with shell text", {"package", game.Root(), "--name", "game", "--version", "1;rm -rf x"}, "is no version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EngineRun run = RunProcess(place.Path(), kDriver, c.arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    // The command runs in place, where packages would appear, so an empty place shows that the
    // refused command left nothing behind.
    EXPECT_TRUE(fs::is_empty(place.Path())) << "nothing was written";
  }
}

}  // namespace
}  // namespace Nimbic::Testing
