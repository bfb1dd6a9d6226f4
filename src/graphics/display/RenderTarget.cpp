/*
 * Creates and drops a render target's texture and its top-level surface. The pixel size comes from
 * ComputeTargetSize, using the stored fixed or ratio parameters and the back-buffer size passed
 * in.
 */
#include "graphics/display/RenderTarget.h"

#include "gfx/CheckedCall.h"
#include "graphics/display/TargetSize.h"

namespace Nimbic {

RenderTarget::RenderTarget(bool fixed, float width, float height, uint32_t format)
    : mFixed(fixed), mWidth(width), mHeight(height), mFormat(format) {}

void RenderTarget::Create(gfx::Device& device, uint32_t backBufferWidth, uint32_t backBufferHeight) {
  // Releases first, so a repeated Create after a resize or reset starts without the previous
  // size's texture or surface.
  Release();
  const TargetSize size = ComputeTargetSize(mFixed, mWidth, mHeight, backBufferWidth, backBufferHeight);
  if (gfx::Failed(NIMBIC_CHECKED(device.CreateTexture(size.width, size.height, 1, gfx::UsageRenderTarget, mFormat,
                                                      gfx::PoolDefault, mRenderTexture)))) {
    // The surface was already cleared by Release, so after this both GetTexture and GetSurface
    // return null.
    mRenderTexture.reset();
    return;
  }
  if (gfx::Failed(NIMBIC_CHECKED(mRenderTexture->GetSurfaceLevel(0, mRenderSurface)))) {
    mRenderSurface.reset();
  }
}

void RenderTarget::Release() {
  mRenderSurface.reset();
  mRenderTexture.reset();
}

}  // namespace Nimbic
