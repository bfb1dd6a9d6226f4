#pragma once
// How messages are written to the log file (see SetLogFile in Log.h), and the detail that only
// the log file receives.
#include <cstdio>
#include <string_view>

namespace Nimbic {

// Writes text as one line: a message's own trailing line feeds are not repeated as blank lines.
void WriteLogFileLine(std::FILE* file, std::string_view text);

// Detail only a log file wants, such as a library's own chatter: written to the log file alone
// (never to stderr or the listeners) and dropped when no log file is open. Main thread only.
void LogDebugText(std::string_view text);

}  // namespace Nimbic
