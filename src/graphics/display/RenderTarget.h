#pragma once
// A named colour target the pipeline script renders into and samples from: a one-level
// texture in the device's default pool, so it is dropped on a lost device and made again
// from its stored parameters on reset.
#include <memory>

#include "gfx/Device.h"

namespace Nimbic {

class RenderTarget {
 public:
  // Fixed: width and height in pixels; screen: ratios of the back-buffer size.
  RenderTarget(bool fixed, float width, float height, uint32_t format);

  // Failures are reported and leave the target without a surface.
  void Create(gfx::Device& device, uint32_t backBufferWidth, uint32_t backBufferHeight);
  // Safe to call again on a released target.
  void Release();

  uint32_t GetFormat() const { return mFormat; }
  gfx::Surface* GetSurface() const { return mRenderSurface.get(); }
  gfx::Texture* GetTexture() const { return mRenderTexture.get(); }

 private:
  bool mFixed;
  float mWidth;
  float mHeight;
  uint32_t mFormat;
  std::unique_ptr<gfx::Texture> mRenderTexture;
  std::unique_ptr<gfx::Surface> mRenderSurface;
};

}  // namespace Nimbic
