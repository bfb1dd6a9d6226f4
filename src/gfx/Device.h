#pragma once
// The narrow, Direct3D 9 shaped device the graphics manager drives. Results are the D3D
// result codes, so callers keep reporting failures through the checked-call report.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/DeviceTypes.h"
#include "gfx/Effect.h"
#include "gfx/Font.h"
#include "gfx/Resources.h"

namespace Nimbic::gfx {

// Pixels of an image, top row first, 4 bytes per pixel in R, G, B, A order.
struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;
};

class Device {
 public:
  virtual ~Device() = default;

  // kOk when usable, kDeviceLost while lost, kDeviceNotReset once a Reset can succeed.
  virtual Result TestCooperativeLevel() = 0;
  // Every default-pool resource must be released before a Reset.
  virtual Result Reset(const PresentParameters& parameters) = 0;
  virtual Result BeginScene() = 0;
  virtual Result EndScene() = 0;
  // Shows the whole back buffer in the window.
  virtual Result Present() = 0;

  // The device's own back buffer (index 0) and its depth buffer.
  virtual Result GetRenderTarget(uint32_t index, std::unique_ptr<Surface>& surface) = 0;
  virtual Result GetDepthStencilSurface(std::unique_ptr<Surface>& surface) = 0;
  // Binding slot 0 resets the viewport to the surface's size; slot 0 cannot be emptied.
  virtual Result SetRenderTarget(uint32_t index, Surface* surface) = 0;
  virtual Result SetDepthStencilSurface(Surface* surface) = 0;

  virtual Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                               uint32_t pool, std::unique_ptr<Texture>& texture) = 0;
  virtual Result CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, uint32_t format,
                                   uint32_t pool, std::unique_ptr<CubeTexture>& texture) = 0;
  virtual Result CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                     uint32_t usage, uint32_t format, uint32_t pool,
                                     std::unique_ptr<VolumeTexture>& texture) = 0;
  // Compiles effect-language text. messages receives everything the compiler said, warnings
  // included, whether or not it succeeded.
  virtual Result CreateEffect(const void* data, std::size_t size, std::unique_ptr<Effect>& effect,
                              std::string& messages) = 0;
  // Render states by their Direct3D codes (EffectStates.h); effects set and restore them.
  virtual Result SetRenderState(uint32_t state, uint32_t value) = 0;
  virtual Result GetRenderState(uint32_t state, uint32_t& value) = 0;
  virtual Result CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format,
                                           uint32_t multiSampleType, uint32_t multiSampleQuality, bool discard,
                                           std::unique_ptr<Surface>& surface) = 0;
  virtual Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t pool,
                                    std::unique_ptr<VertexBuffer>& buffer) = 0;
  virtual Result CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                   std::unique_ptr<IndexBuffer>& buffer) = 0;
  virtual Result CreateVertexDeclaration(const std::vector<VertexElement>& elements,
                                         std::unique_ptr<VertexDeclaration>& declaration) = 0;

  // Clears the viewport of the bound targets; write masks do not apply.
  virtual Result Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;

  virtual Result SetVertexDeclaration(VertexDeclaration* declaration) = 0;
  virtual Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) = 0;
  virtual Result SetIndices(IndexBuffer* buffer) = 0;
  virtual Result DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) = 0;
  virtual Result DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices,
                                      uint32_t startIndex, uint32_t primitiveCount) = 0;

  // Named markers for graphics debuggers.
  virtual void BeginEvent(uint32_t color, const std::string& name) = 0;
  virtual void EndEvent() = 0;

  // A font of the face named in description (resolved to an installed font, the closest
  // match when that face is missing) at its height.
  virtual Result CreateFont(const FontDescription& description, std::unique_ptr<Font>& font) = 0;

  // The frame shown by the last Present (empty before the first one).
  virtual Result ReadPresentedFrame(Image& image) = 0;
  // The contents of a colour surface, top row first.
  virtual Result ReadSurface(Surface* surface, Image& image) = 0;
};

}  // namespace Nimbic::gfx
