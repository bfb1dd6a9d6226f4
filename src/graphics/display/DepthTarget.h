#pragma once
// A named depth-stencil target for the pipeline script, in the device's default pool like
// the render targets, with the back buffer's multisampling.
#include <memory>

#include "gfx/Device.h"

namespace Nimbic {

class DepthTarget {
 public:
  DepthTarget(bool fixed, float width, float height, uint32_t format);

  void Create(gfx::Device& device, const gfx::PresentParameters& parameters);
  void Release();

  gfx::Surface* GetSurface() const { return mDepthRenderSurface.get(); }

 private:
  bool mFixed;
  float mWidth;
  float mHeight;
  uint32_t mFormat;
  std::unique_ptr<gfx::Surface> mDepthRenderSurface;
};

}  // namespace Nimbic
