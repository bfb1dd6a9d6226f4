#include "assets/LoadedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "engine/FilePath.h"

namespace Nimbic {
namespace {

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
int OpenForReading(const std::string& path) {
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(NormalizePath(path).c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) fd = ::open(ResolvePathCaseInsensitive(path).c_str(), kFlags);
  return fd;
}

bool ReadFully(int fd, unsigned char* destination, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::read(fd, destination + done, size - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

void ReadAssetFile(LoadedFile& file) {
  file.data.clear();
  file.error.clear();
  const int fd = OpenForReading(file.path);
  // Messages name the path as this system writes it, whichever separators the game used.
  const std::string shown = NormalizePath(file.path);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    file.error = "Unable to load file '" + shown + "'\n";
  } else if (info.st_size <= 0) {
    file.error = "File '" + shown + "' was opened but had no data\n";
  } else {
    try {
      file.data.resize(static_cast<std::size_t>(info.st_size));
      if (!ReadFully(fd, file.data.data(), file.data.size())) {
        file.error = "File '" + shown + "' could not be read in full\n";
      }
    } catch (const std::exception&) {
      file.error = "File '" + shown + "' is too large to load\n";
    }
    // A failed load hands out no partial bytes.
    if (!file.error.empty()) AssetBytes().swap(file.data);
  }
  if (fd >= 0) ::close(fd);
}

}  // namespace Nimbic
