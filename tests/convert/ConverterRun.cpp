#include "ConverterRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

namespace Nimbic::testing {
namespace {

std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

ConverterRun RunConverter(const std::vector<std::string>& arguments) {
  // Tests run in parallel processes: each run has its own file.
  static int runs = 0;
  const std::string errors =
      ::testing::TempDir() + "converter_stderr_" + std::to_string(getpid()) + "_" + std::to_string(runs++) + ".txt";
  std::string command = Quoted(std::string(NIMBIC_BINARY_DIR) + "/nimbic-convert");
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " > /dev/null 2> " + Quoted(errors);
  ConverterRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  {
    std::ifstream in(errors);
    run.errorText.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove(errors);
  return run;
}

std::string FreshFolder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("convert_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace Nimbic::testing
