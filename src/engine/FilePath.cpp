/*
 * Maps Windows-style game paths to this system: backslashes become slashes. A path missing as
 * written is rebuilt component by component from directory entries that match ignoring letter
 * case.
 */
#include "engine/FilePath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

namespace Nimbic {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The entry of directory whose name equals name ignoring case, or name itself.
std::string MatchEntry(const std::string& directory, const std::string& name) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return name;
  std::string match = name;
  while (dirent* entry = ::readdir(dir)) {
    // When several entries differ only in case, the first one readdir yields wins.
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      match = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return match;
}

}  // namespace

std::string NormalizePath(std::string_view path) {
  std::string result(path);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

std::string ResolvePathCaseInsensitive(std::string_view path) {
  const std::string normalized = NormalizePath(path);
  if (normalized.empty() || Exists(normalized)) return normalized;
  std::string resolved;
  std::size_t start = 0;
  if (normalized[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (start <= normalized.size()) {
    std::size_t end = normalized.find('/', start);
    if (end == std::string::npos) end = normalized.size();
    const std::string part = normalized.substr(start, end - start);
    if (!part.empty()) {
      // "." and ".." are kept as written, since they need no lookup.
      const bool special = part == "." || part == "..";
      const std::string directory = resolved;
      if (!resolved.empty() && resolved.back() != '/') resolved += '/';
      // For example, take "Assets/Models/x.BIN" on disk as "assets/models/x.bin". No component
      // exists as written, so each is matched in the directory built so far, with "" scanning the
      // current directory.
      resolved += special || Exists(resolved + part) ? part : MatchEntry(directory, part);
    }
    start = end + 1;
  }
  return Exists(resolved) ? resolved : normalized;
}

}  // namespace Nimbic
