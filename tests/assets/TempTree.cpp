/*
 * Implements TempTree: the constructor makes a unique directory under /tmp or throws, and the
 * destructor deletes that directory with everything in it. WriteFile first creates any missing
 * parent directories, then writes binary content. FileExists reports links themselves, and
 * ReadWhole returns a file's whole bytes.
 */
#include "TempTree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Nimbic::Testing {

TempTree::TempTree() {
  char pattern[] = "/tmp/nimbic_assets_XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so pattern then holds the created name.
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  mPath = pattern;
}

TempTree::~TempTree() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(mPath, ignored);
}

void TempTree::MakeDirectory(const std::string& relative) const {
  std::filesystem::create_directories(*this / relative);
}

void TempTree::WriteFile(const std::string& relative, const std::string& content) const {
  const std::filesystem::path path = *this / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link counts as existing even when its target is gone, and
  // the link itself is what gets checked.
  return ::lstat(path.c_str(), &info) == 0;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace Nimbic::Testing
