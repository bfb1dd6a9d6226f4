#pragma once
// The device on OpenGL 3.3 core. The back buffer is an offscreen colour + depth-stencil pair
// blitted to the window at Present (and kept, so the presented frame can be read back).
// Images are stored top row first as Direct3D stores them: clip space is set to an upper-left
// origin with depth 0..1, front faces are clockwise, and the window blit flips the rows.
#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>

#include "gfx/Device.h"
#include "gfx/GLResources.h"
#include "gfx/GLTextProgram.h"

namespace Nimbic::gfx {

class GLDevice final : public Device {
 public:
  // Takes ownership of context, which must be current.
  GLDevice(SDL_Window* window, SDL_GLContext context, const PresentParameters& parameters);
  ~GLDevice() override;
  GLDevice(const GLDevice&) = delete;
  GLDevice& operator=(const GLDevice&) = delete;

  Result TestCooperativeLevel() override;
  Result Reset(const PresentParameters& parameters) override;
  Result BeginScene() override;
  Result EndScene() override;
  Result Present() override;
  Result GetRenderTarget(uint32_t index, std::unique_ptr<Surface>& surface) override;
  Result GetDepthStencilSurface(std::unique_ptr<Surface>& surface) override;
  Result SetRenderTarget(uint32_t index, Surface* surface) override;
  Result SetDepthStencilSurface(Surface* surface) override;
  Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                       std::unique_ptr<Texture>& texture) override;
  Result CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                           std::unique_ptr<CubeTexture>& texture) override;
  Result CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
                             uint32_t format, uint32_t pool, std::unique_ptr<VolumeTexture>& texture) override;
  Result CreateEffect(const void* data, std::size_t size, std::unique_ptr<Effect>& effect,
                      std::string& messages) override;
  Result SetRenderState(uint32_t state, uint32_t value) override;
  Result GetRenderState(uint32_t state, uint32_t& value) override;
  Result CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSampleType,
                                   uint32_t multiSampleQuality, bool discard,
                                   std::unique_ptr<Surface>& surface) override;
  Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t pool,
                            std::unique_ptr<VertexBuffer>& buffer) override;
  Result CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                           std::unique_ptr<IndexBuffer>& buffer) override;
  Result CreateVertexDeclaration(const std::vector<VertexElement>& elements,
                                 std::unique_ptr<VertexDeclaration>& declaration) override;
  Result Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
  Result SetVertexDeclaration(VertexDeclaration* declaration) override;
  Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
  Result SetIndices(IndexBuffer* buffer) override;
  Result DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) override;
  Result DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices,
                              uint32_t startIndex, uint32_t primitiveCount) override;
  void BeginEvent(uint32_t color, const std::string& name) override;
  void EndEvent() override;
  Result ReadPresentedFrame(Image& image) override;
  Result ReadSurface(Surface* surface, Image& image) override;
  Result CreateFont(const FontDescription& description, std::unique_ptr<Font>& font) override;

  // Glyph quads of a font in pixels of the bound colour target, clipped to clip when given.
  Result DrawTextQuads(GlyphAtlas& atlas, const std::vector<TextVertex>& vertices, uint32_t color,
                       const TextRect* clip);

  // Binds the framebuffer of the current colour and depth targets (made on first use).
  Result BindTargets();
  // Called by an image about to be deleted.
  void ForgetImage(const GLImage* image);
  // Called by buffers and declarations about to be deleted: they are no longer bound.
  void Forget(const GLVertexBuffer* buffer);
  void Forget(const GLIndexBuffer* buffer);
  void Forget(const GLVertexDeclaration* declaration);

 private:
  struct Attachment {
    std::shared_ptr<GLImage> image;
    GLint level = 0;
  };
  static constexpr uint32_t kColorSlots = 4;
  using FramebufferKey = std::array<std::pair<const GLImage*, GLint>, kColorSlots + 1>;
  struct Framebuffer {
    GLuint name = 0;
    bool complete = false;
  };

  Result CreateBackBuffer();
  // A texture name of the target with storage for every level (levels 0: the full chain).
  std::shared_ptr<GLImage> CreateTextureImage(GLenum target, uint32_t width, uint32_t height, uint32_t depth,
                                              uint32_t& levels, uint32_t format);
  std::shared_ptr<GLImage> CreateRenderbuffer(uint32_t width, uint32_t height, uint32_t format);
  const Framebuffer& FindFramebuffer(const std::array<Attachment, kColorSlots + 1>& attachments);
  Result ReadImage(const Attachment& attachment, Image& image);
  Result ApplyVertexState();
  void SetViewport(uint32_t width, uint32_t height);

  SDL_Window* mWindow;
  SDL_GLContext mContext;
  PresentParameters mParameters;
  bool mHasDebugGroups = false;
  bool mInScene = false;
  GLuint mVertexArray = 0;
  std::shared_ptr<GLImage> mBackColor;
  std::shared_ptr<GLImage> mBackDepth;
  std::shared_ptr<GLImage> mPresented;
  bool mHasPresented = false;
  // Colour slots 0..3, then depth.
  std::array<Attachment, kColorSlots + 1> mTargets;
  std::map<FramebufferKey, Framebuffer> mFramebuffers;
  GLint mViewport[4] = {0, 0, 0, 0};
  GLVertexDeclaration* mDeclaration = nullptr;
  struct Stream {
    GLVertexBuffer* buffer = nullptr;
    uint32_t offset = 0;
    uint32_t stride = 0;
  };
  std::array<Stream, 16> mStreams;
  GLIndexBuffer* mIndices = nullptr;
  std::map<uint32_t, uint32_t> mRenderStates;
  std::unique_ptr<GLTextProgram> mTextProgram;  // made with the first text drawn
};

}  // namespace Nimbic::gfx
