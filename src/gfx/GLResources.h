#pragma once
// The OpenGL objects behind the device's resources. Images (renderbuffers and textures) are
// shared by the texture, its surfaces and the device's bindings, so one that is still bound
// or still has a surface stays alive, as a Direct3D object with references would.
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "gfx/GLFormats.h"
#include "gfx/Resources.h"

namespace Nimbic::gfx {

class GLDevice;

// One renderbuffer or 2D texture; telling the device on destruction drops the framebuffers
// that used it.
class GLImage {
 public:
  GLImage(GLDevice& device, GLenum target, GLuint name, uint32_t width, uint32_t height, uint32_t format,
          const GLFormat& info);
  ~GLImage();
  GLImage(const GLImage&) = delete;
  GLImage& operator=(const GLImage&) = delete;

  GLenum GetTarget() const { return mTarget; }
  GLuint GetName() const { return mName; }
  uint32_t GetWidth() const { return mWidth; }
  uint32_t GetHeight() const { return mHeight; }
  uint32_t GetFormat() const { return mFormat; }
  const GLFormat& GetInfo() const { return mInfo; }

 private:
  GLDevice& mDevice;
  GLenum mTarget;
  GLuint mName;
  uint32_t mWidth, mHeight, mFormat;
  GLFormat mInfo;
};

class GLSurface final : public Surface {
 public:
  GLSurface(std::shared_ptr<GLImage> image, GLint level);
  uint32_t GetWidth() const override { return mWidth; }
  uint32_t GetHeight() const override { return mHeight; }
  uint32_t GetFormat() const override { return mImage->GetFormat(); }
  const std::shared_ptr<GLImage>& GetImage() const { return mImage; }
  GLint GetLevel() const { return mLevel; }

 private:
  std::shared_ptr<GLImage> mImage;
  GLint mLevel;
  uint32_t mWidth, mHeight;
};

class GLTexture final : public Texture {
 public:
  GLTexture(std::shared_ptr<GLImage> image, uint32_t levels);
  uint32_t GetWidth() const override { return mImage->GetWidth(); }
  uint32_t GetHeight() const override { return mImage->GetHeight(); }
  uint32_t GetFormat() const override { return mImage->GetFormat(); }
  uint32_t GetLevelCount() const override { return mLevels; }
  Result GetSurfaceLevel(uint32_t level, std::unique_ptr<Surface>& surface) override;
  Result LockRect(uint32_t level, LockedRect& locked, uint32_t flags) override;
  Result UnlockRect(uint32_t level) override;
  GLuint GetName() const { return mImage->GetName(); }
  const std::shared_ptr<GLImage>& GetImage() const { return mImage; }

 private:
  std::shared_ptr<GLImage> mImage;
  uint32_t mLevels;
  std::vector<std::vector<uint8_t>> mLocked;  // per level; empty while not locked
};

// Buffer memory is shadowed on the CPU: Lock hands out the shadow, Unlock uploads the range.
class GLBufferStorage {
 public:
  explicit GLBufferStorage(uint32_t length);
  ~GLBufferStorage();
  GLBufferStorage(const GLBufferStorage&) = delete;
  GLBufferStorage& operator=(const GLBufferStorage&) = delete;
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
  Result Unlock();
  GLuint GetName() const { return mName; }
  uint32_t GetLength() const { return static_cast<uint32_t>(mShadow.size()); }

 private:
  GLuint mName = 0;
  std::vector<uint8_t> mShadow;
  bool mLocked = false;
  uint32_t mLockOffset = 0, mLockSize = 0, mLockFlags = 0;
};

// Vertex and index buffers and declarations unbind themselves from the device when destroyed.
class GLVertexBuffer final : public VertexBuffer {
 public:
  GLVertexBuffer(GLDevice& device, uint32_t length) : mDevice(device), mStorage(length) {}
  ~GLVertexBuffer() override;
  uint32_t GetLength() const override { return mStorage.GetLength(); }
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
    return mStorage.Lock(offset, size, data, flags);
  }
  Result Unlock() override { return mStorage.Unlock(); }
  GLuint GetName() const { return mStorage.GetName(); }

 private:
  GLDevice& mDevice;
  GLBufferStorage mStorage;
};

class GLIndexBuffer final : public IndexBuffer {
 public:
  GLIndexBuffer(GLDevice& device, uint32_t length, uint32_t format)
      : mDevice(device), mStorage(length), mFormat(format) {}
  ~GLIndexBuffer() override;
  uint32_t GetLength() const override { return mStorage.GetLength(); }
  uint32_t GetFormat() const override { return mFormat; }
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
    return mStorage.Lock(offset, size, data, flags);
  }
  Result Unlock() override { return mStorage.Unlock(); }
  GLuint GetName() const { return mStorage.GetName(); }

 private:
  GLDevice& mDevice;
  GLBufferStorage mStorage;
  uint32_t mFormat;
};

class GLVertexDeclaration final : public VertexDeclaration {
 public:
  GLVertexDeclaration(GLDevice& device, std::vector<VertexElement> elements)
      : mDevice(device), mElements(std::move(elements)) {}
  ~GLVertexDeclaration() override;
  const std::vector<VertexElement>& GetElements() const override { return mElements; }

 private:
  GLDevice& mDevice;
  std::vector<VertexElement> mElements;
};

// The error of the last OpenGL calls as a result code (kOk when there was none).
Result TakeGLError();

}  // namespace Nimbic::gfx
