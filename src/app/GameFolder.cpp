/*
 * Finds the game's working folder: it enters a named folder's bin/, checks that the working
 * directory can reach the setup script, and names the game after the folder above.
 */
#include "app/GameFolder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace Nimbic {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSetupScript = "../assets/scripts/EngineSetup.lua";

}  // namespace

bool EnterGameFolder(const std::string& folder, std::string& error) {
  std::error_code failure;
  if (!fs::is_directory(folder, failure)) {
    error = "there is no game folder '" + folder + "'";
    return false;
  }
  const fs::path bin = fs::path(folder) / "bin";
  // create_directories reports no error when bin/ already exists, so failure is set only when bin/
  // could not be made.
  fs::create_directories(bin, failure);
  if (failure || chdir(bin.c_str()) != 0) {
    error = "cannot work in " + bin.string() + ": " + (failure ? failure.message() : "chdir failed");
    return false;
  }
  return true;
}

bool WorkingDirectoryIsAGame(std::string& error) {
  std::error_code failure;
  if (fs::is_regular_file(kSetupScript, failure)) return true;
  // This is only for the message: the absolute path tells the user where the script was looked
  // for.
  const fs::path lookedAt = fs::weakly_canonical(fs::absolute(kSetupScript, failure), failure);
  error = "no game here: " + lookedAt.string() +
          " does not exist (run nimbic GAME_FOLDER, or make a game with ./nimbic new DIR)";
  return false;
}

std::string GameName() {
  std::error_code failure;
  const fs::path game = fs::current_path(failure).parent_path();
  return failure ? std::string() : game.filename().string();
}

}  // namespace Nimbic
