#pragma once
// Runs the built nimbic-convert on Debian's assimp-testmodels and reads back what it made.
#include <string>
#include <vector>

namespace Nimbic::testing {

// Where the assimp-testmodels package keeps its models.
inline const std::string kTestModels = "/usr/share/assimp/models/";

struct ConverterRun {
  int status = -1;
  std::string outputText;
  std::string errorText;
};

// Runs the converter with these arguments (each passed as one word).
ConverterRun RunConverter(const std::vector<std::string>& arguments);

// A fresh folder under the test's temporary directory.
std::string FreshFolder(const std::string& name);

std::vector<unsigned char> ReadBytes(const std::string& path);

}  // namespace Nimbic::testing
