/*
 * Locks and uploads the levels of a 3D texture the same way 2D textures do. LockBox hands out a
 * zeroed CPU buffer holding every slice of a level, and UnlockBox uploads it with glTexSubImage3D
 * and then frees it.
 */
#include "gfx/GLVolumeTexture.h"

#include <algorithm>

namespace Nimbic::gfx {

GLVolumeTexture::GLVolumeTexture(std::shared_ptr<GLImage> image, uint32_t depth, uint32_t levels)
    : mImage(std::move(image)), mDepth(depth), mLevels(levels), mLocked(levels) {}

Result GLVolumeTexture::LockBox(uint32_t level, LockedBox& locked, uint32_t) {
  if (level >= mLevels || !mLocked[level].empty()) return kInvalidCall;
  const GLFormat& info = mImage->GetInfo();
  const uint32_t width = std::max(1u, GetWidth() >> level), height = std::max(1u, GetHeight() >> level);
  // Depth halves per level like width and height. For example, an 8x8x4 A8R8G8B8 texture at level
  // 1 is 4x4x2: row pitch 16, slice pitch 64 and a 128-byte buffer.
  const uint32_t depth = std::max(1u, mDepth >> level);
  locked.rowPitch = RowPitch(info, width);
  locked.slicePitch = LevelSize(info, width, height);
  mLocked[level].assign(static_cast<std::size_t>(locked.slicePitch) * depth, 0);
  locked.bits = mLocked[level].data();
  return kOk;
}

Result GLVolumeTexture::UnlockBox(uint32_t level) {
  if (level >= mLevels || mLocked[level].empty()) return kInvalidCall;
  const GLFormat& info = mImage->GetInfo();
  const auto width = static_cast<GLsizei>(std::max(1u, GetWidth() >> level));
  const auto height = static_cast<GLsizei>(std::max(1u, GetHeight() >> level));
  const auto depth = static_cast<GLsizei>(std::max(1u, mDepth >> level));
  glBindTexture(GL_TEXTURE_3D, mImage->GetName());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage3D(GL_TEXTURE_3D, static_cast<GLint>(level), 0, 0, 0, width, height, depth, info.format, info.type,
                  mLocked[level].data());
  // Emptying the buffer marks the level as unlocked again.
  std::vector<uint8_t>().swap(mLocked[level]);
  return TakeGLError();
}

}  // namespace Nimbic::gfx
