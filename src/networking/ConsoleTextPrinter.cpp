#include "networking/ConsoleTextPrinter.h"

#include <cstdio>
#include <unistd.h>

namespace Nimbic {
namespace {

void PrintInColour(std::FILE* stream, const char* colour, const char* text) {
  if (isatty(fileno(stream))) std::fputs(colour, stream);
  std::fputs(text, stream);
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
