#include "networking/NetworkingManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "networking/ConsoleTextPrinter.h"
#include "networking/NetworkNode.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Traces use the log's second "always" kind, warnings and errors its first; both are written
// every time. The text is passed as it stands, never as a format.
void ForwardToLog(const char* text, int severity) {
  constexpr int kSecondAlwaysMode = 2;
  switch (severity) {
    case kTraceSeverity: LogText(kSecondAlwaysMode, text); break;
    case kWarningSeverity:
    case kErrorSeverity: LogText(LogAlways, text); break;
    default: break;
  }
}

}  // namespace

void Networking::RegisterFunctions() {}

void Networking::Initialize() {
  if (gEngine) gEngine->GetScripting().RunFile("../assets/scripts/Networking.lua");
}

void Networking::SetTextCallback(NetworkNode& node) { node.SetTextCallback(ForwardToLog); }

}  // namespace Nimbic
