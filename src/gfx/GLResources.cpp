/*
 * Implements the OpenGL resource objects. Images delete their name and notify the device when
 * their last owner drops them, surfaces and textures share an image, and buffers are shadowed on
 * the CPU. Textures and buffers follow the same cycle: Lock hands out CPU memory and marks the
 * lock, and Unlock uploads what was written, clears the mark and reports errors through
 * TakeGLError.
 */
#include "gfx/GLResources.h"

#include <algorithm>

#include "gfx/GLDevice.h"

namespace Nimbic::gfx {

// Drains every pending error so that later checks start clean, and reports only the first one
// queued.
Result TakeGLError() {
  Result first = kOk;
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    if (first == kOk) first = static_cast<Result>(error);
  }
  return first;
}

GLImage::GLImage(GLDevice& device, GLenum target, GLuint name, uint32_t width, uint32_t height, uint32_t format,
                 const GLFormat& info)
    : mDevice(device), mTarget(target), mName(name), mWidth(width), mHeight(height), mFormat(format), mInfo(info) {}

GLImage::~GLImage() {
  mDevice.ForgetImage(this);
  if (mTarget == GL_RENDERBUFFER) {
    glDeleteRenderbuffers(1, &mName);
  } else {
    glDeleteTextures(1, &mName);
  }
}

// Level sizes halve per level but never drop below 1: a 5-wide image at level 3 gives 5 >> 3 = 0,
// which is clamped to 1.
GLSurface::GLSurface(std::shared_ptr<GLImage> image, GLint level)
    : mImage(std::move(image)),
      mLevel(level),
      mWidth(std::max(1u, mImage->GetWidth() >> level)),
      mHeight(std::max(1u, mImage->GetHeight() >> level)) {}

GLTexture::GLTexture(std::shared_ptr<GLImage> image, uint32_t levels)
    : mImage(std::move(image)), mLevels(levels), mLocked(levels) {}

Result GLTexture::GetSurfaceLevel(uint32_t level, std::unique_ptr<Surface>& surface) {
  if (level >= mLevels) return kInvalidCall;
  surface = std::make_unique<GLSurface>(mImage, static_cast<GLint>(level));
  return kOk;
}

Result GLTexture::LockRect(uint32_t level, LockedRect& locked, uint32_t) {
  // A non-empty per-level buffer is what marks a level as locked, so locking the same level twice
  // fails. The table gives every format nonzero byte counts, so the zeroed buffer is never empty
  // and the mark holds.
  if (level >= mLevels || !mLocked[level].empty()) return kInvalidCall;
  const GLFormat& info = mImage->GetInfo();
  const uint32_t width = std::max(1u, GetWidth() >> level), height = std::max(1u, GetHeight() >> level);
  mLocked[level].assign(LevelSize(info, width, height), 0);
  locked.pitch = RowPitch(info, width);
  locked.bits = mLocked[level].data();
  return kOk;
}

Result GLTexture::UnlockRect(uint32_t level) {
  if (level >= mLevels || mLocked[level].empty()) return kInvalidCall;
  const GLFormat& info = mImage->GetInfo();
  const auto width = static_cast<GLsizei>(std::max(1u, GetWidth() >> level));
  const auto height = static_cast<GLsizei>(std::max(1u, GetHeight() >> level));
  glBindTexture(GL_TEXTURE_2D, mImage->GetName());
  // Rows are packed with no padding, so the alignment must be 1. An R8G8B8 row 5 pixels wide is 15
  // bytes, where the default alignment of 4 would expect 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (info.bytesPerBlock) {
    glCompressedTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, width, height, info.internalFormat,
                              static_cast<GLsizei>(mLocked[level].size()), mLocked[level].data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, width, height, info.format, info.type,
                    mLocked[level].data());
  }
  // Swapping with an empty vector frees the memory, where clear would keep the capacity, and
  // leaves the level unlocked.
  std::vector<uint8_t>().swap(mLocked[level]);
  return TakeGLError();
}

GLBufferStorage::GLBufferStorage(uint32_t length) : mShadow(length) {
  glGenBuffers(1, &mName);
  glBindBuffer(GL_COPY_WRITE_BUFFER, mName);
  glBufferData(GL_COPY_WRITE_BUFFER, length, nullptr, GL_DYNAMIC_DRAW);
}

GLBufferStorage::~GLBufferStorage() { glDeleteBuffers(1, &mName); }

Result GLBufferStorage::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
  if (!data || mLocked || offset > mShadow.size()) return kInvalidCall;
  // A size of 0 means up to the end: length 100 with offset 40 gives 60. The next check subtracts
  // rather than adding offset and size, so it cannot overflow.
  if (size == 0) size = static_cast<uint32_t>(mShadow.size()) - offset;
  if (size > mShadow.size() - offset) return kInvalidCall;
  mLocked = true;
  mLockOffset = offset;
  mLockSize = size;
  mLockFlags = flags;
  *data = mShadow.data() + offset;
  return kOk;
}

Result GLBufferStorage::Unlock() {
  if (!mLocked) return kInvalidCall;
  mLocked = false;
  // Read-only and empty locks leave the GPU copy unchanged; the lock is released in either case. A
  // discard lock uploads the whole shadow, not just the locked range.
  if ((mLockFlags & LockReadOnly) || mLockSize == 0) return kOk;
  glBindBuffer(GL_COPY_WRITE_BUFFER, mName);
  if (mLockFlags & LockDiscard) {
    // A fresh store, so drawing still using the old contents does not stall.
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(mShadow.size()), mShadow.data(), GL_DYNAMIC_DRAW);
  } else {
    glBufferSubData(GL_COPY_WRITE_BUFFER, mLockOffset, mLockSize, mShadow.data() + mLockOffset);
  }
  return TakeGLError();
}

GLVertexBuffer::~GLVertexBuffer() { mDevice.Forget(this); }
GLIndexBuffer::~GLIndexBuffer() { mDevice.Forget(this); }
GLVertexDeclaration::~GLVertexDeclaration() { mDevice.Forget(this); }

}  // namespace Nimbic::gfx
