/*
 * Runs the built converter through the shell, each argument single-quoted, with stdout and stderr
 * sent to files named after the process id and a run counter, then reads both into a ConverterRun
 * and deletes them. FreshFolder gives a test an empty directory named after it and the process,
 * and ReadBytes returns a file's bytes.
 */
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

// The inner block closes the stream before the file is removed; a file that cannot be opened gives
// an empty string.
std::string TakeText(const std::string& path) {
  std::string text;
  {
    std::ifstream in(path);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove(path);
  return text;
}

// Quoting for a POSIX shell: each ' becomes '\'' (close, escaped quote, reopen), so it's turns
// into 'it'\''s' and reaches the program as one word.
std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

ConverterRun RunConverter(const std::vector<std::string>& arguments) {
  // Tests run in parallel processes: each run has its own file.
  static int runs = 0;
  const std::string stem =
      ::testing::TempDir() + "converter_" + std::to_string(getpid()) + "_" + std::to_string(runs++);
  std::string command = Quoted(std::string(NIMBIC_BINARY_DIR) + "/nimbic-convert");
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " > " + Quoted(stem + "_stdout.txt") + " 2> " + Quoted(stem + "_stderr.txt");
  ConverterRun run;
  const int raw = std::system(command.c_str());
  // std::system returns a wait status; the exit code is taken only when the shell exited normally,
  // otherwise status is -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.outputText = TakeText(stem + "_stdout.txt");
  run.errorText = TakeText(stem + "_stderr.txt");
  return run;
}

// The process id keeps parallel test processes apart; remove_all first means a reused name starts
// empty.
std::string FreshFolder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("convert_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file opens no buffer, so the iterator is at end at once and the vector is empty.
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace Nimbic::testing
