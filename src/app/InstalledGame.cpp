/*
 * Detects an installed game by its marker file and moves the engine into the player's data folder
 * for it. FindInstalledGame reads and checks the marker and fills in the folders. EnterDataFolder
 * then builds data/bin, points data/assets at the installed assets and changes into bin/, so it
 * needs an InstalledGame that has been filled in.
 */
#include "app/InstalledGame.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Nimbic {
namespace {

namespace fs = std::filesystem;

// Debian's rule for package names: the name becomes a folder name and a package name.
bool IsGameName(const std::string& name) {
  // The name must have two to 64 characters and start with a lower-case letter or digit: "my-game"
  // passes, "a" and "MyGame" fail.
  if (name.size() < 2 || name.size() > 64) return false;
  auto lowerOrDigit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
  if (!lowerOrDigit(name[0])) return false;
  for (const char c : name) {
    if (!lowerOrDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// XDG: a relative XDG_DATA_HOME is invalid and ignored.
bool DataHome(fs::path& home, std::string& error) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute value counts; otherwise $HOME/.local/share is used, which needs an absolute
  // HOME.
  if (xdg && xdg[0] == '/') {
    home = xdg;
    return true;
  }
  const char* user = std::getenv("HOME");
  if (!user || user[0] != '/') {
    error = "an installed game keeps its files under $XDG_DATA_HOME or $HOME/.local/share, and neither is set";
    return false;
  }
  home = fs::path(user) / ".local/share";
  return true;
}

// The link is made beside the old one and renamed over it, so a crash leaves one or the other;
// rename refuses to put it over a folder.
bool LinkAssets(const fs::path& target, const fs::path& link, std::string& error) {
  std::error_code failure;
  // A link that already points at target is left as it is, so repeated runs do nothing here.
  if (fs::is_symlink(fs::symlink_status(link, failure)) && fs::read_symlink(link, failure) == target) return true;
  if (fs::exists(fs::symlink_status(link, failure)) && !fs::is_symlink(fs::symlink_status(link, failure))) {
    error = link.string() + " is in the way: it should be a link to the installed assets; move it elsewhere";
    return false;
  }
  // The pid in the name, e.g. "assets.new-1234", keeps two running engines from sharing the
  // temporary link; a leftover from an earlier run is removed first.
  const fs::path fresh = link.string() + ".new-" + std::to_string(::getpid());
  fs::remove(fresh, failure);
  fs::create_directory_symlink(target, fresh, failure);
  if (!failure) fs::rename(fresh, link, failure);
  if (failure) {
    fs::remove(fresh, failure);
    error = "cannot link " + link.string() + " to " + target.string();
    return false;
  }
  return true;
}

}  // namespace

bool FindInstalledGame(const std::string& folder, InstalledGame& game, std::string& error) {
  const fs::path marker = fs::path(folder) / kInstalledGameMarker;
  std::error_code failure;
  // With no marker this returns false and leaves error untouched, so the caller tells "not
  // installed" from "broken" by whether error is empty.
  if (!fs::is_regular_file(marker, failure)) return false;
  std::ifstream in(marker);
  std::string name;
  // Only the first line counts as the name.
  std::getline(in, name);
  if (!IsGameName(name)) {
    error = marker.string() + " does not name the game (lower-case letters, digits, '+', '-', '.')";
    return false;
  }
  fs::path home;
  if (!DataHome(home, error)) return false;
  game.name = name;
  game.gameFolder = fs::canonical(folder, failure).string();
  if (failure) {
    error = "cannot find the installed game's folder " + folder;
    return false;
  }
  game.dataFolder = (home / name).lexically_normal().string();
  return true;
}

bool EnterDataFolder(const InstalledGame& game, std::string& error) {
  const fs::path data = game.dataFolder;
  const fs::path bin = data / "bin";
  std::error_code failure;
  fs::create_directories(bin, failure);
  if (failure) {
    error = "cannot make the data folder " + bin.string() + ": " + failure.message();
    return false;
  }
  if (!LinkAssets(fs::path(game.gameFolder) / "assets", data / "assets", error)) return false;
  if (::chdir(bin.c_str()) != 0) {
    error = "cannot work in " + bin.string();
    return false;
  }
  return true;
}

}  // namespace Nimbic
