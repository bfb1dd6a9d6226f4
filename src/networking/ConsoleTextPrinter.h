#pragma once
// Where a node's messages go until a script routes them elsewhere: traces to standard output
// in bright white, errors to standard error in bright red (colours only on a terminal).
namespace Nimbic {

enum MessageSeverity { kTraceSeverity = 1, kWarningSeverity = 2, kErrorSeverity = 3 };

void PrintToConsole(const char* text, int severity);

}  // namespace Nimbic
