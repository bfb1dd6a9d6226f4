/*
 * Lets callers fill one face and level at a time: LockRect hands out a zeroed CPU buffer of that
 * level's size, and UnlockRect uploads it into the matching cube face of the shared GL image and
 * frees it.
 */
#include "gfx/GLCubeTexture.h"

#include <algorithm>

namespace Nimbic::gfx {

GLCubeTexture::GLCubeTexture(std::shared_ptr<GLImage> image, uint32_t levels)
    : mImage(std::move(image)), mLevels(levels) {
  for (auto& face : mLocked) face.resize(levels);
}

Result GLCubeTexture::LockRect(uint32_t face, uint32_t level, LockedRect& locked, uint32_t) {
  // A non-empty buffer marks a lock, so locking a face and level twice fails; flags are ignored.
  // Edge 256 at level 3 is 32.
  if (face >= 6 || level >= mLevels || !mLocked[face][level].empty()) return kInvalidCall;
  const uint32_t edge = std::max(1u, GetEdgeLength() >> level);
  mLocked[face][level].assign(LevelSize(mImage->GetInfo(), edge, edge), 0);
  locked.pitch = RowPitch(mImage->GetInfo(), edge);
  locked.bits = mLocked[face][level].data();
  return kOk;
}

Result GLCubeTexture::UnlockRect(uint32_t face, uint32_t level) {
  if (face >= 6 || level >= mLevels || mLocked[face][level].empty()) return kInvalidCall;
  const GLFormat& info = mImage->GetInfo();
  const auto edge = static_cast<GLsizei>(std::max(1u, GetEdgeLength() >> level));
  // GL's six face targets are consecutive in +X, -X, +Y, -Y, +Z, -Z order, so face indexes them
  // directly.
  const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
  std::vector<uint8_t>& bytes = mLocked[face][level];
  glBindTexture(GL_TEXTURE_CUBE_MAP, mImage->GetName());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (info.bytesPerBlock) {
    glCompressedTexSubImage2D(target, static_cast<GLint>(level), 0, 0, edge, edge, info.internalFormat,
                              static_cast<GLsizei>(bytes.size()), bytes.data());
  } else {
    glTexSubImage2D(target, static_cast<GLint>(level), 0, 0, edge, edge, info.format, info.type, bytes.data());
  }
  // Swapping with an empty vector frees the storage, and the empty buffer marks the level unlocked
  // again.
  std::vector<uint8_t>().swap(bytes);
  return TakeGLError();
}

}  // namespace Nimbic::gfx
