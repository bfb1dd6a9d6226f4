#pragma once
// A temporary directory for one test, removed with everything in it (symbolic links are removed,
// never followed).
#include <string>

namespace Nimbic::Testing {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& Path() const { return mPath; }
  std::string operator/(const std::string& relative) const { return mPath + "/" + relative; }

  // Creates the parent directories too.
  void WriteFile(const std::string& relative, const std::string& content) const;
  void MakeDirectory(const std::string& relative) const;

 private:
  std::string mPath;
};

bool FileExists(const std::string& path);
std::string ReadWhole(const std::string& path);

}  // namespace Nimbic::Testing
