#pragma once
// Deletes from an assets tree every regular file that was never used and whose extension is not
// protected. Because it deletes, it stays inside the tree it is given: it walks with directory
// descriptors, never follows or enters a symbolic link, never crosses into another file system or mount,
// skips directories whose name begins with '.', deletes regular files only, and refuses a tree
// that is not a game's assets tree (one holding scripts/EngineSetup.lua).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace Nimbic {

// The form in which used paths and enumerated paths are compared: '/' separators, lower case,
// no empty or "." segments, "name/.." folded away.
std::string UsedFileKey(std::string_view path);

class UnusedAssetCleaner {
 public:
  // root: the tree as the game names it ("../assets/"); usedKeys: UsedFileKey forms of the files
  // in use; protectedExtensions: "lua;avi" style list, compared case-insensitively.
  UnusedAssetCleaner(std::string root, const std::set<std::string>& usedKeys, std::string_view protectedExtensions);

  // Walks the tree and deletes; false when the tree was refused or could not be opened.
  bool Run();

 private:
  void Walk(int directoryFd, const std::string& directoryPath, int depth);
  void ConsiderFile(int directoryFd, const std::string& directoryPath, const char* name);
  bool IsProtected(std::string_view name) const;

  std::string mRoot;
  const std::set<std::string>& mUsedKeys;
  std::string mPattern;
  dev_t mDevice = 0;
  bool mHasMountId = false;
  std::uint64_t mMountId = 0;
};

}  // namespace Nimbic
