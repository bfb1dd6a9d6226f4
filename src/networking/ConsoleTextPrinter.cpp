#include "networking/ConsoleTextPrinter.h"

#include <cstdio>
#include <unistd.h>

namespace Nimbic {
namespace {

// The colour is reset after the text, so the terminal is left as it was found.
void PrintInColour(std::FILE* stream, const char* colour, const char* text) {
  const bool terminal = isatty(fileno(stream));
  if (terminal) std::fputs(colour, stream);
  std::fputs(text, stream);
  if (terminal) std::fputs("\033[0m", stream);
}

}  // namespace

void PrintToConsole(const char* text, int severity) {
  switch (severity) {
    case kTraceSeverity: PrintInColour(stdout, "\033[97m", text); break;
    case kWarningSeverity: PrintInColour(stdout, "\033[93m", text); break;
    case kErrorSeverity: PrintInColour(stderr, "\033[91m", text); break;
    default: break;
  }
}

}  // namespace Nimbic
