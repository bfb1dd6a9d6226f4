#pragma once
// The adapter of the recording device. A test configures the display mode, the modes on
// offer and whether device creation fails, and reaches the device it created.
#include "gfx/Adapter.h"
#include "gfx/RecordingDevice.h"

namespace Nimbic::gfx {

class RecordingAdapter final : public Adapter {
 public:
  RecordingAdapter();

  void SetCreateResult(Result result) { mCreateResult = result; }
  void SetModes(std::vector<DisplayMode> modes) { mModes = std::move(modes); }
  void SetVertexProcessingCaps(uint32_t caps) { mCaps.vertexProcessingCaps = caps; }
  // The device of the last successful CreateDevice (owned by its caller), or null.
  RecordingDevice* GetDevice() const { return mDevice; }
  int GetCreateCount() const { return mCreateCount; }
  uint32_t GetLastBehaviorFlags() const { return mLastBehaviorFlags; }
  void* GetLastWindow() const { return mLastWindow; }

  Result GetDisplayMode(DisplayMode& mode) override;
  Result GetDeviceCaps(DeviceCaps& caps) override;
  std::vector<DisplayMode> EnumerateModes(uint32_t format) override;
  Result CreateDevice(void* window, uint32_t behaviorFlags, const PresentParameters& parameters,
                      std::unique_ptr<Device>& device) override;

 private:
  Result mCreateResult = kOk;
  DisplayMode mDisplayMode;
  DeviceCaps mCaps;
  std::vector<DisplayMode> mModes;
  RecordingDevice* mDevice = nullptr;
  int mCreateCount = 0;
  uint32_t mLastBehaviorFlags = 0;
  void* mLastWindow = nullptr;
};

}  // namespace Nimbic::gfx
