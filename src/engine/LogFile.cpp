/*
 * Writes log text to the open log file, one line per message, flushing after each line so the file
 * stays current.
 */
#include "engine/LogFile.h"

#include "engine/Log.h"

namespace Nimbic {

void WriteLogFileLine(std::FILE* file, std::string_view text) {
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fputc('\n', file);
  std::fflush(file);
}

void LogDebugText(std::string_view text) {
  if (std::FILE* file = GetLogFile()) WriteLogFileLine(file, text);
}

}  // namespace Nimbic
