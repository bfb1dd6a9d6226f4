/*
 * Checks path handling: NormalizePath turns backslashes into slashes, and
 * ResolvePathCaseInsensitive finds a real file whose letter case differs, tried on a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>
#include <sys/stat.h>

#include "engine/FilePath.h"

namespace Nimbic {
namespace {

TEST(FilePathTest, BackslashesBecomeSlashes) {
  EXPECT_EQ(NormalizePath("..\\assets\\models\\crate.bin"), "../assets/models/crate.bin");
  EXPECT_EQ(NormalizePath("plain/path"), "plain/path");
}

// mkdtemp replaces XXXXXX with a unique name and creates the directory; the file is made with
// mixed case so a lower-case, backslashed request has to be matched.
TEST(FilePathTest, FailedOpenRetriesIgnoringLetterCase) {
  char pattern[] = "/tmp/nimbic-path-XXXXXX";
  const std::string root = mkdtemp(pattern);
  ASSERT_EQ(mkdir((root + "/Models").c_str(), 0755), 0);
  std::ofstream(root + "/Models/Crate.BIN") << "x";
  EXPECT_EQ(ResolvePathCaseInsensitive(root + "\\models\\crate.bin"), root + "/Models/Crate.BIN");
  EXPECT_EQ(ResolvePathCaseInsensitive(root + "/Models/Crate.BIN"), root + "/Models/Crate.BIN");
  EXPECT_EQ(ResolvePathCaseInsensitive(root + "/models/missing.bin"), root + "/models/missing.bin")
      << "nothing matches: the path as written";
  // Removed file first, then directories innermost out, since rmdir only deletes empty ones.
  std::remove((root + "/Models/Crate.BIN").c_str());
  rmdir((root + "/Models").c_str());
  rmdir(root.c_str());
}

}  // namespace
}  // namespace Nimbic
