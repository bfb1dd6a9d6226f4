#pragma once
// A cube texture on OpenGL: six faces in Direct3D's order, which is also OpenGL's.
#include <array>
#include <memory>
#include <vector>

#include "gfx/GLResources.h"

namespace Nimbic::gfx {

class GLCubeTexture final : public CubeTexture {
 public:
  GLCubeTexture(std::shared_ptr<GLImage> image, uint32_t levels);
  uint32_t GetFormat() const override { return mImage->GetFormat(); }
  uint32_t GetLevelCount() const override { return mLevels; }
  uint32_t GetEdgeLength() const override { return mImage->GetWidth(); }
  Result LockRect(uint32_t face, uint32_t level, LockedRect& locked, uint32_t flags) override;
  Result UnlockRect(uint32_t face, uint32_t level) override;
  const std::shared_ptr<GLImage>& GetImage() const { return mImage; }

 private:
  std::shared_ptr<GLImage> mImage;
  uint32_t mLevels;
  std::array<std::vector<std::vector<uint8_t>>, 6> mLocked;  // per face and level; empty while not locked
};

}  // namespace Nimbic::gfx
