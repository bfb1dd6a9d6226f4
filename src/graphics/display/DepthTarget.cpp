/*
 * Creates a depth-stencil surface sized by ComputeTargetSize from the back buffer and matching its
 * multisampling, and releases it on demand.
 */
#include "graphics/display/DepthTarget.h"

#include "gfx/CheckedCall.h"
#include "graphics/display/TargetSize.h"

namespace Nimbic {

DepthTarget::DepthTarget(bool fixed, float width, float height, uint32_t format)
    : mFixed(fixed), mWidth(width), mHeight(height), mFormat(format) {}

void DepthTarget::Create(gfx::Device& device, const gfx::PresentParameters& parameters) {
  // Releasing first means a failed creation leaves no old surface behind.
  Release();
  const TargetSize size =
      ComputeTargetSize(mFixed, mWidth, mHeight, parameters.backBufferWidth, parameters.backBufferHeight);
  if (gfx::Failed(NIMBIC_CHECKED(
          device.CreateDepthStencilSurface(size.width, size.height, mFormat, parameters.multiSampleType,
                                           parameters.multiSampleQuality, true, mDepthRenderSurface)))) {
    // After a failure GetSurface returns null.
    mDepthRenderSurface.reset();
  }
}

void DepthTarget::Release() { mDepthRenderSurface.reset(); }

}  // namespace Nimbic
