#pragma once
// The console's output: a fixed number of lines, line 0 the newest. Each line keeps its place
// in memory while the texts move through it, so a bar can show line i through a pointer.
#include <string>
#include <vector>

namespace Nimbic {

class ConsoleLines {
 public:
  ConsoleLines() { mLines.reserve(128); }

  // New lines are empty; surplus lines (the oldest) are dropped. Moves the lines in memory.
  void Resize(std::size_t count) { mLines.resize(count); }
  std::size_t Count() const { return mLines.size(); }
  std::string& Text(std::size_t index) { return mLines[index]; }
  const std::string& Text(std::size_t index) const { return mLines[index]; }

  // Every non-empty piece of message between line feeds becomes the newest line in turn, its
  // tabs written as eight spaces; the oldest lines fall off.
  void Show(const std::string& message);

 private:
  void Push(const std::string& piece);

  std::vector<std::string> mLines;
};

}  // namespace Nimbic
