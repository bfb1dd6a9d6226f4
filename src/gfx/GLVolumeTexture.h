#pragma once
// A volume texture on OpenGL (block-compressed formats are not offered for volumes).
#include <memory>
#include <vector>

#include "gfx/GLResources.h"

namespace Nimbic::gfx {

class GLVolumeTexture final : public VolumeTexture {
 public:
  GLVolumeTexture(std::shared_ptr<GLImage> image, uint32_t depth, uint32_t levels);
  uint32_t GetFormat() const override { return mImage->GetFormat(); }
  uint32_t GetLevelCount() const override { return mLevels; }
  uint32_t GetWidth() const override { return mImage->GetWidth(); }
  uint32_t GetHeight() const override { return mImage->GetHeight(); }
  uint32_t GetDepth() const override { return mDepth; }
  Result LockBox(uint32_t level, LockedBox& locked, uint32_t flags) override;
  Result UnlockBox(uint32_t level) override;
  const std::shared_ptr<GLImage>& GetImage() const { return mImage; }

 private:
  std::shared_ptr<GLImage> mImage;
  uint32_t mDepth;
  uint32_t mLevels;
  std::vector<std::vector<uint8_t>> mLocked;  // per level; empty while not locked
};

}  // namespace Nimbic::gfx
