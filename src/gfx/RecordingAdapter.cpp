/*
 * Serves fixed answers for display mode, capabilities and mode lists, and creates RecordingDevice
 * objects unless a test has set a failing result.
 */
#include "gfx/RecordingAdapter.h"

namespace Nimbic::gfx {

RecordingAdapter::RecordingAdapter() {
  // Defaults are a 1920 x 1080 display at 60 Hz and four modes, all in X8R8G8B8.
  mDisplayMode = {1920, 1080, 60, FormatX8R8G8B8};
  mCaps.vertexProcessingCaps = 1;
  mModes = {{640, 480, 60, FormatX8R8G8B8}, {800, 600, 60, FormatX8R8G8B8}, {1024, 768, 60, FormatX8R8G8B8},
            {1920, 1080, 60, FormatX8R8G8B8}};
}

Result RecordingAdapter::GetDisplayMode(DisplayMode& mode) {
  mode = mDisplayMode;
  return kOk;
}

Result RecordingAdapter::GetDeviceCaps(DeviceCaps& caps) {
  caps = mCaps;
  return kOk;
}

// Modes of other formats are filtered out, so a format that no mode uses gives an empty list.
std::vector<DisplayMode> RecordingAdapter::EnumerateModes(uint32_t format) {
  std::vector<DisplayMode> modes;
  for (const DisplayMode& mode : mModes) {
    if (mode.format == format) modes.push_back(mode);
  }
  return modes;
}

Result RecordingAdapter::CreateDevice(void* window, uint32_t behaviorFlags, const PresentParameters& parameters,
                                      std::unique_ptr<Device>& device) {
  // The count and the last arguments are stored before the injected result is checked, so failed
  // attempts are counted too.
  ++mCreateCount;
  mLastBehaviorFlags = behaviorFlags;
  mLastWindow = window;
  if (Failed(mCreateResult)) return mCreateResult;
  auto created = std::make_unique<RecordingDevice>(parameters);
  // The adapter keeps only a plain pointer, which the next successful creation replaces; the
  // caller's unique_ptr owns the device.
  mDevice = created.get();
  device = std::move(created);
  return kOk;
}

}  // namespace Nimbic::gfx
