#pragma once
// The objects a device creates. Each is owned by whoever asked for it and released by
// destroying it; a device outlives everything it created.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/DeviceTypes.h"

namespace Nimbic::gfx {

// A colour or depth image that can be bound as a target: the back buffer, its depth
// buffer, a level of a texture, or a depth-stencil surface. A surface keeps the texture it
// belongs to alive.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual uint32_t GetWidth() const = 0;
  virtual uint32_t GetHeight() const = 0;
  virtual uint32_t GetFormat() const = 0;
};

// Rows of a locked texture level; pitch is the byte distance between rows (between rows of
// blocks for block-compressed formats).
struct LockedRect {
  uint32_t pitch = 0;
  void* bits = nullptr;
};

// What an effect samples: a 2D, cube or volume texture.
class BaseTexture {
 public:
  virtual ~BaseTexture() = default;
  virtual uint32_t GetFormat() const = 0;
  virtual uint32_t GetLevelCount() const = 0;
};

class Texture : public BaseTexture {
 public:
  virtual uint32_t GetWidth() const = 0;
  virtual uint32_t GetHeight() const = 0;
  virtual Result GetSurfaceLevel(uint32_t level, std::unique_ptr<Surface>& surface) = 0;
  // The whole level, top row first; Unlock hands the bytes to the device.
  virtual Result LockRect(uint32_t level, LockedRect& locked, uint32_t flags) = 0;
  virtual Result UnlockRect(uint32_t level) = 0;
};

// Faces in Direct3D order: +X, -X, +Y, -Y, +Z, -Z.
class CubeTexture : public BaseTexture {
 public:
  virtual uint32_t GetEdgeLength() const = 0;
  virtual Result LockRect(uint32_t face, uint32_t level, LockedRect& locked, uint32_t flags) = 0;
  virtual Result UnlockRect(uint32_t face, uint32_t level) = 0;
};

// Rows and slices of a locked volume level.
struct LockedBox {
  uint32_t rowPitch = 0;
  uint32_t slicePitch = 0;
  void* bits = nullptr;
};

class VolumeTexture : public BaseTexture {
 public:
  virtual uint32_t GetWidth() const = 0;
  virtual uint32_t GetHeight() const = 0;
  virtual uint32_t GetDepth() const = 0;
  virtual Result LockBox(uint32_t level, LockedBox& locked, uint32_t flags) = 0;
  virtual Result UnlockBox(uint32_t level) = 0;
};

class VertexBuffer {
 public:
  virtual ~VertexBuffer() = default;
  virtual uint32_t GetLength() const = 0;
  // size 0 locks from offset to the end.
  virtual Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual Result Unlock() = 0;
};

class IndexBuffer {
 public:
  virtual ~IndexBuffer() = default;
  virtual uint32_t GetLength() const = 0;
  virtual uint32_t GetFormat() const = 0;
  virtual Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual Result Unlock() = 0;
};

class VertexDeclaration {
 public:
  virtual ~VertexDeclaration() = default;
  virtual const std::vector<VertexElement>& GetElements() const = 0;
};

// Size in bytes of one declaration element type; 0 for unknown types.
uint32_t DeclTypeSize(uint32_t type);

}  // namespace Nimbic::gfx
