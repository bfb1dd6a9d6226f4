#pragma once
// An installed game: a read-only copy of a game (a Debian package under /usr/share/games, or an
// unpacked archive) that says so with the file "installed-game" beside its assets/, holding the
// game's name. Such a game never writes into its own tree: the engine works in the player's data
// folder ($XDG_DATA_HOME/NAME, else ~/.local/share/NAME), laid out like a game folder so every
// "../assets/..." path still resolves: bin/ is the working folder and assets is a link to the
// installed assets. The unused-asset clean-up refuses a linked assets tree, so it never reaches
// the installed files.
#include <string>

namespace Nimbic {

struct InstalledGame {
  std::string name;        // from the marker; a Debian package name, so safe as a folder name
  std::string gameFolder;  // the installed tree
  std::string dataFolder;  // where the player's copy lives; the engine works in its bin/
};

// The marker's file name, also written by the packaging script.
inline constexpr const char* kInstalledGameMarker = "installed-game";

// True when folder holds the marker. error is set (and false returned) when the marker is there
// but unusable, so a broken installation is refused instead of run as a writable game.
bool FindInstalledGame(const std::string& folder, InstalledGame& game, std::string& error);

// Makes game.dataFolder/bin the working directory, beside the link assets -> the installed
// assets (made or renewed). A real file or folder named assets there is never replaced.
bool EnterDataFolder(const InstalledGame& game, std::string& error);

}  // namespace Nimbic
