#pragma once
// Device calls whose failure the engine reports with the checked-call report and then
// carries on: NIMBIC_CHECKED(mDevice->BeginScene()). The report's call text is the source text
// of the call as written, so it always names the call that was actually made.
#include "engine/Log.h"
#include "gfx/DeviceTypes.h"

namespace Nimbic::gfx {

inline Result ReportIfFailed(Result result, const char* sourceFile, int line, const char* callText) {
  if (Failed(result)) ReportCheckedCall(result, sourceFile, line, callText);
  return result;
}

}  // namespace Nimbic::gfx

#define NIMBIC_CHECKED(...) ::Nimbic::gfx::ReportIfFailed((__VA_ARGS__), __FILE__, __LINE__, #__VA_ARGS__)
