#pragma once
// Finding the game to run. A game is a folder with assets/scripts/EngineSetup.lua; the engine
// works in its bin/ folder so every "../assets/..." path of the game resolves.
#include <string>

namespace Nimbic {

// Makes folder/bin the working directory, creating bin/ when the folder has none. On failure
// returns false with a one-line reason in error.
bool EnterGameFolder(const std::string& folder, std::string& error);

// True when the working directory is a game's bin/ folder; otherwise error says where it looked.
bool WorkingDirectoryIsAGame(std::string& error);

// The name of the game being run: the folder above the working directory ("mygame" for
// mygame/bin).
std::string GameName();

}  // namespace Nimbic
