/*
 * Splits messages at line feeds and writes each piece over the oldest of a fixed set of lines.
 */
#include "tools/ConsoleLines.h"

#include <algorithm>

namespace Nimbic {

void ConsoleLines::Show(const std::string& message) {
  std::size_t start = 0;
  // The <= keeps a last piece that has no line feed after it; empty pieces are skipped.
  while (start <= message.size()) {
    std::size_t end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    if (end > start) Push(message.substr(start, end - start));
    start = end + 1;
  }
}

void ConsoleLines::Push(const std::string& piece) {
  if (mLines.empty()) return;
  // The oldest text rotates to the front for reuse, while the string objects themselves stay in
  // place.
  std::rotate(mLines.rbegin(), mLines.rbegin() + 1, mLines.rend());
  std::string& newest = mLines.front();
  newest.clear();
  for (char c : piece) {
    if (c == '\t') {
      newest.append(8, ' ');
    } else {
      newest.push_back(c);
    }
  }
}

}  // namespace Nimbic
