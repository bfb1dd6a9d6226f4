#include "assets/UnusedAssetCleaner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "engine/FilePath.h"
#include "engine/Log.h"

namespace Nimbic {
namespace {

// Deeper trees are left alone rather than exhausting descriptors.
constexpr int kMaxDepth = 64;
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// ASCII only, like the paths of game data made on other systems.
void AppendLowerCase(std::string& to, std::string_view text) {
  for (const char c : text) to += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The mount an open directory belongs to. A bind mount keeps the device number of the file
// system it shows, so only the mount id tells that the walk would leave the tree's mount.
bool MountIdOf(int fd, std::uint64_t& mountId) {
  struct statx info {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &info) != 0) return false;
  if (!(info.stx_mask & STATX_MNT_ID)) return false;
  mountId = info.stx_mnt_id;
  return true;
}

bool IsRegularFileAt(int directoryFd, const char* name) {
  struct stat info {};
  return ::fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

bool HoldsEngineSetup(int rootFd) {
  const int scripts = ::openat(rootFd, "scripts", kDirectoryFlags);
  if (scripts < 0) return false;
  const bool found = IsRegularFileAt(scripts, "EngineSetup.lua");
  ::close(scripts);
  return found;
}

// The entries of an open directory, read before anything in it changes.
std::vector<std::string> ListEntries(int directoryFd) {
  std::vector<std::string> names;
  const int listFd = ::dup(directoryFd);
  if (listFd < 0) return names;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

}  // namespace

std::string UsedFileKey(std::string_view path) {
  const std::string normalized = NormalizePath(path);
  const bool absolute = !normalized.empty() && normalized[0] == '/';
  std::string key = absolute ? "/" : "";
  // What ".." cannot take away: the root and leading ".." segments.
  std::size_t fixed = key.size();
  std::size_t start = 0;
  while (start <= normalized.size()) {
    std::size_t end = normalized.find('/', start);
    if (end == std::string::npos) end = normalized.size();
    const std::string_view part = std::string_view(normalized).substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (key.size() > fixed) {
        const std::size_t slash = key.rfind('/');
        key.resize(slash == std::string::npos || slash < fixed ? fixed : slash);
      } else if (!absolute) {
        if (!key.empty()) key += '/';
        key += "..";
        fixed = key.size();
      }
      continue;
    }
    if (!key.empty() && key.back() != '/') key += '/';
    AppendLowerCase(key, part);
  }
  return key;
}

UnusedAssetCleaner::UnusedAssetCleaner(std::string root, const std::set<std::string>& usedKeys,
                                       std::string_view protectedExtensions)
    : mRoot(NormalizePath(root)), mUsedKeys(usedKeys), mPattern(1, ';') {
  AppendLowerCase(mPattern, protectedExtensions);
  mPattern.push_back(';');
  if (!mRoot.empty() && mRoot.back() != '/') mRoot += '/';
}

bool UnusedAssetCleaner::Run() {
  // Without the trailing '/', O_NOFOLLOW also refuses a root that is itself a symbolic link.
  std::string openPath = mRoot;
  while (openPath.size() > 1 && openPath.back() == '/') openPath.pop_back();
  const int rootFd = ::open(openPath.empty() ? "." : openPath.c_str(), kDirectoryFlags);
  if (rootFd < 0) {
    Log(LogOnce, "Unused asset clean-up: cannot open the assets tree '%s'.\n", mRoot.c_str());
    return false;
  }
  struct stat rootInfo {};
  if (::fstat(rootFd, &rootInfo) != 0 || !HoldsEngineSetup(rootFd)) {
    Log(LogOnce, "Unused asset clean-up refused: '%s' holds no scripts/EngineSetup.lua.\n", mRoot.c_str());
    ::close(rootFd);
    return false;
  }
  mDevice = rootInfo.st_dev;
  mHasMountId = MountIdOf(rootFd, mMountId);
  Walk(rootFd, mRoot, 0);
  ::close(rootFd);
  return true;
}

void UnusedAssetCleaner::Walk(int directoryFd, const std::string& directoryPath, int depth) {
  for (const std::string& name : ListEntries(directoryFd)) {
    struct stat info {};
    if (::fstatat(directoryFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (info.st_dev != mDevice) continue;
    if (S_ISREG(info.st_mode)) {
      ConsiderFile(directoryFd, directoryPath, name.c_str());
      continue;
    }
    if (!S_ISDIR(info.st_mode) || name[0] == '.') continue;
    if (depth + 1 >= kMaxDepth) {
      Log(LogOnce, "Unused asset clean-up: '%s%s' is nested too deeply; left alone.\n", directoryPath.c_str(),
          name.c_str());
      continue;
    }
    const int childFd = ::openat(directoryFd, name.c_str(), kDirectoryFlags);
    if (childFd < 0) continue;
    // The entry may have been swapped since it was looked at: enter only what was inspected.
    struct stat opened {};
    std::uint64_t mountId = 0;
    const bool sameMount = !mHasMountId || (MountIdOf(childFd, mountId) && mountId == mMountId);
    if (::fstat(childFd, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino && sameMount) {
      Walk(childFd, directoryPath + name + "/", depth + 1);
    }
    ::close(childFd);
  }
}

void UnusedAssetCleaner::ConsiderFile(int directoryFd, const std::string& directoryPath, const char* name) {
  if (IsProtected(name)) return;
  if (mUsedKeys.count(UsedFileKey(directoryPath + name)) != 0) return;
  Log(LogAlways, "Erasing '%s'...", name);
  // Flag 0 removes only a non-directory entry; whatever now stands under the name, unlinking
  // it never reaches outside the tree.
  ::unlinkat(directoryFd, name, 0);
}

bool UnusedAssetCleaner::IsProtected(std::string_view name) const {
  const std::size_t dot = name.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? name : name.substr(dot + 1);
  // Paths compare case-insensitively, so extensions do too: "Level.LUA" is a script.
  std::string key(1, ';');
  AppendLowerCase(key, extension);
  key.push_back(';');
  return mPattern.find(key) != std::string::npos;
}

}  // namespace Nimbic
