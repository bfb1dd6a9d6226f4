#pragma once
// Device calls whose failure the engine reports with the checked-call report and then
// carries on: NIMBIC_CHECKED(mDevice->BeginScene(), "mDevice->BeginScene()").
#include "engine/Log.h"
#include "gfx/DeviceTypes.h"

namespace Nimbic::gfx {

inline Result ReportIfFailed(Result result, const char* sourceFile, int line, const char* callText) {
  if (Failed(result)) ReportCheckedCall(result, sourceFile, line, callText);
  return result;
}

}  // namespace Nimbic::gfx

#define NIMBIC_CHECKED(call, callText) ::Nimbic::gfx::ReportIfFailed((call), __FILE__, __LINE__, callText)
