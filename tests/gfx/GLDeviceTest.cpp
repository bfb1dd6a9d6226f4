// The OpenGL device on SDL's offscreen driver: what each call leaves in the pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "OffscreenWindow.h"
#include "WindowedParameters.h"
#include "gfx/GLAdapter.h"
#include "gfx/GLDevice.h"

namespace Nimbic::gfx {
namespace {

// The defaulted comparison includes alpha, so a colour matches only when all four channels do.
struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Image pixels are 4 bytes (R, G, B, A), rows top first with no padding. Pixel (1, 1) of a 2-wide
// image starts at byte (1×2+1)×4 = 12.
Rgba PixelAt(const Image& image, uint32_t x, uint32_t y) {
  const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The number of pixels that differ from colour.
int CountOtherThan(const Image& image, Rgba colour) {
  int count = 0;
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) count += PixelAt(image, x, y) == colour ? 0 : 1;
  }
  return count;
}

// Clear colours are ARGB words, so 0xFFFF0000u reads back as kRed and 0xFF0000FFu as kBlue.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class GLDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(mWindow.Get(), nullptr) << mWindow.Error();
    ASSERT_EQ(mAdapter.CreateDevice(mWindow.Get(), kHardwareVertexProcessing, testing::WindowedParameters(800, 600),
                                    mDevice),
              kOk);
    ASSERT_EQ(mDevice->GetRenderTarget(0, mBackBuffer), kOk);
    // The default depth-stencil surface is kept so tests can try it in the wrong slot.
    ASSERT_EQ(mDevice->GetDepthStencilSurface(mBackDepth), kOk);
  }
  void TearDown() override {
    // Surfaces are released before the device that made them.
    mBackBuffer.reset();
    mBackDepth.reset();
    mDevice.reset();
  }

  Image Read(Surface* surface) {
    Image image;
    EXPECT_EQ(mDevice->ReadSurface(surface, image), kOk);
    return image;
  }

  // If CreateTexture fails, texture stays null and an empty surface is returned, which callers
  // stop on with ASSERT_NE. The surface is the texture's level 0, and the caller holds the texture
  // in its own variable.
  std::unique_ptr<Surface> MakeTarget(uint32_t width, uint32_t height, std::unique_ptr<Texture>& texture,
                                      uint32_t format = FormatA8R8G8B8) {
    std::unique_ptr<Surface> surface;
    EXPECT_EQ(mDevice->CreateTexture(width, height, 1, UsageRenderTarget, format, PoolDefault, texture), kOk);
    if (texture) {
      EXPECT_EQ(texture->GetSurfaceLevel(0, surface), kOk);
    }
    return surface;
  }

  testing::OffscreenWindow mWindow;
  GLAdapter mAdapter;
  std::unique_ptr<Device> mDevice;
  std::unique_ptr<Surface> mBackBuffer;
  std::unique_ptr<Surface> mBackDepth;
};

TEST_F(GLDeviceTest, ClearAndPresentShowTheBackBuffer) {
  Image none;
  // Nothing has been presented yet, so there is no frame to read.
  EXPECT_EQ(mDevice->ReadPresentedFrame(none), kNotAvailable);
  ASSERT_EQ(mDevice->BeginScene(), kOk);
  ASSERT_EQ(mDevice->Clear(ClearTarget | ClearZBuffer | ClearStencil, 0xFFFF0000u, 1.0f, 0), kOk);
  ASSERT_EQ(mDevice->EndScene(), kOk);
  ASSERT_EQ(mDevice->Present(), kOk);
  Image shown;
  ASSERT_EQ(mDevice->ReadPresentedFrame(shown), kOk);
  EXPECT_EQ(shown.width, 800u);
  EXPECT_EQ(shown.height, 600u);
  EXPECT_EQ(CountOtherThan(shown, kRed), 0);
  // The presented frame stays readable while the next one is drawn.
  ASSERT_EQ(mDevice->Clear(ClearTarget, 0xFF0000FFu, 1.0f, 0), kOk);
  ASSERT_EQ(mDevice->ReadPresentedFrame(shown), kOk);
  EXPECT_EQ(CountOtherThan(shown, kRed), 0);
  // The back buffer holds the new blue clear while the presented copy stays red.
  EXPECT_EQ(CountOtherThan(Read(mBackBuffer.get()), kBlue), 0);
}

TEST_F(GLDeviceTest, ClearsReachTheBoundTargetAndSlotZeroResetsTheViewport) {
  std::unique_ptr<Texture> texture;
  // The target is a 64×32 render-target texture.
  std::unique_ptr<Surface> target = MakeTarget(64, 32, texture);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(mDevice->Clear(ClearTarget, 0xFFFF0000u, 1.0f, 0), kOk);
  ASSERT_EQ(mDevice->SetRenderTarget(0, target.get()), kOk);
  ASSERT_EQ(mDevice->Clear(ClearTarget, 0xFF00FF00u, 1.0f, 0), kOk);
  const Image small = Read(target.get());
  EXPECT_EQ(small.width, 64u);
  EXPECT_EQ(small.height, 32u);
  EXPECT_EQ(CountOtherThan(small, kGreen), 0);
  // The green clear reached only the bound target; the back buffer keeps its red.
  EXPECT_EQ(CountOtherThan(Read(mBackBuffer.get()), kRed), 0);
  // Back on the back buffer, a clear covers all of it, not just the small target's area.
  ASSERT_EQ(mDevice->SetRenderTarget(0, mBackBuffer.get()), kOk);
  ASSERT_EQ(mDevice->Clear(ClearTarget, 0xFF0000FFu, 1.0f, 0), kOk);
  EXPECT_EQ(CountOtherThan(Read(mBackBuffer.get()), kBlue), 0);
  // The texture keeps its green after the back buffer is cleared.
  EXPECT_EQ(CountOtherThan(Read(target.get()), kGreen), 0);
}

TEST_F(GLDeviceTest, ClearIgnoresWriteMasksAndRestoresThem) {
  // All colour and depth writes are masked off, so a clear that honoured the masks would leave the
  // buffer as it was.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  ASSERT_EQ(mDevice->Clear(ClearTarget | ClearZBuffer, 0xFF00FF00u, 0.25f, 0), kOk);
  EXPECT_EQ(CountOtherThan(Read(mBackBuffer.get()), kGreen), 0);
  GLboolean colorMask[4], depthMask;
  glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  // Only the first colour component and the depth mask are checked. The scissor test must also be
  // off afterwards.
  EXPECT_EQ(colorMask[0], GL_FALSE);
  EXPECT_EQ(depthMask, GL_FALSE);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(GLDeviceTest, InvalidRequestsAreRefused) {
  std::unique_ptr<Texture> texture;
  std::unique_ptr<Surface> surface;
  std::unique_ptr<IndexBuffer> indices;
  // Each call breaks one rule: an unknown format, a zero width, a depth format as a colour render
  // target, a colour format as a depth-stencil surface, and a colour format for indices.
  EXPECT_EQ(mDevice->CreateTexture(16, 16, 1, UsageRenderTarget, 9999, PoolDefault, texture), kInvalidCall);
  EXPECT_EQ(mDevice->CreateTexture(0, 16, 1, 0, FormatA8R8G8B8, PoolManaged, texture), kInvalidCall);
  EXPECT_EQ(mDevice->CreateTexture(16, 16, 1, UsageRenderTarget, FormatD24S8, PoolDefault, texture), kInvalidCall);
  EXPECT_EQ(mDevice->CreateDepthStencilSurface(16, 16, FormatA8R8G8B8, 0, 0, true, surface), kInvalidCall);
  EXPECT_EQ(mDevice->CreateIndexBuffer(12, 0, FormatA8R8G8B8, PoolManaged, indices), kInvalidCall);
  // Slot 0 cannot be emptied and slot 4 is refused. A depth surface cannot be a colour target, nor
  // a colour surface a depth one. EndScene without BeginScene is refused.
  EXPECT_EQ(mDevice->SetRenderTarget(0, nullptr), kInvalidCall);
  EXPECT_EQ(mDevice->SetRenderTarget(4, mBackBuffer.get()), kInvalidCall);
  EXPECT_EQ(mDevice->SetRenderTarget(0, mBackDepth.get()), kInvalidCall);
  EXPECT_EQ(mDevice->SetDepthStencilSurface(mBackBuffer.get()), kInvalidCall);
  EXPECT_EQ(mDevice->EndScene(), kInvalidCall);
  // With no depth-stencil surface bound, a depth clear is refused. D24X8 has depth but no stencil,
  // so only the stencil clear then fails.
  ASSERT_EQ(mDevice->SetDepthStencilSurface(nullptr), kOk);
  EXPECT_EQ(mDevice->Clear(ClearZBuffer, 0, 1.0f, 0), kInvalidCall);
  ASSERT_EQ(mDevice->CreateDepthStencilSurface(800, 600, FormatD24X8, 0, 0, true, surface), kOk);
  ASSERT_EQ(mDevice->SetDepthStencilSurface(surface.get()), kOk);
  EXPECT_EQ(mDevice->Clear(ClearStencil, 0, 1.0f, 0), kInvalidCall);
  EXPECT_EQ(mDevice->Clear(ClearZBuffer, 0, 1.0f, 0), kOk);
}

TEST_F(GLDeviceTest, EveryKnownFormatMakesATexture) {
  // Every colour, float and DXT format must make an 8×8 texture. A level count of 0 asks for the
  // full chain 8, 4, 2, 1, which is 4 levels.
  const uint32_t formats[] = {FormatR8G8B8,   FormatA8R8G8B8,    FormatX8R8G8B8,      FormatR5G6B5,
                              FormatX1R5G5B5, FormatA1R5G5B5,    FormatA4R4G4B4,      FormatA8,
                              FormatX4R4G4B4, FormatA2B10G10R10, FormatA8B8G8R8,      FormatX8B8G8R8,
                              FormatG16R16,   FormatA2R10G10B10, FormatA16B16G16R16,  FormatL8,
                              FormatA8L8,     FormatR16F,        FormatG16R16F,       FormatA16B16G16R16F,
                              FormatR32F,     FormatG32R32F,     FormatA32B32G32R32F, FormatDXT1,
                              FormatDXT3,     FormatDXT5};
  for (uint32_t format : formats) {
    std::unique_ptr<Texture> texture;
    EXPECT_EQ(mDevice->CreateTexture(8, 8, 0, 0, format, PoolManaged, texture), kOk) << format;
    if (texture) {
      EXPECT_EQ(texture->GetLevelCount(), 4u) << format;
    }
  }
  // Each depth format, lockable and float ones included, must make an 8×8 depth-stencil surface.
  const uint32_t depthFormats[] = {FormatD16Lockable, FormatD32, FormatD15S1,        FormatD24S8, FormatD24X8,
                                   FormatD24X4S4,     FormatD16, FormatD32FLockable, FormatD24FS8};
  for (uint32_t format : depthFormats) {
    std::unique_ptr<Surface> surface;
    EXPECT_EQ(mDevice->CreateDepthStencilSurface(8, 8, format, 0, 0, true, surface), kOk) << format;
  }
}

TEST_F(GLDeviceTest, LockedTextureBytesKeepTheirChannelsAndRowOrder) {
  std::unique_ptr<Texture> texture;
  std::unique_ptr<Surface> surface = MakeTarget(2, 2, texture);
  ASSERT_NE(surface, nullptr);
  LockedRect locked;
  ASSERT_EQ(texture->LockRect(0, locked, 0), kOk);
  // pitch is bytes per row: 2 pixels × 4 bytes = 8, with no padding.
  ASSERT_EQ(locked.pitch, 8u);
  // A8R8G8B8 in memory is B, G, R, A; the first row is the top one.
  const uint8_t bytes[] = {0,   0, 255, 255, 0,   255, 0,   255,   // red, green
                           255, 0, 0,   255, 255, 255, 255, 255};  // blue, white
  std::memcpy(locked.bits, bytes, sizeof bytes);
  ASSERT_EQ(texture->UnlockRect(0), kOk);
  const Image image = Read(surface.get());
  // Read returns R, G, B, A, so the stored bytes 0, 0, 255, 255 come back as kRed.
  EXPECT_EQ(PixelAt(image, 0, 0), kRed);
  EXPECT_EQ(PixelAt(image, 1, 0), kGreen);
  EXPECT_EQ(PixelAt(image, 0, 1), kBlue);
  EXPECT_EQ(PixelAt(image, 1, 1), kWhite);
  // The texture is no longer locked, so a second unlock fails.
  EXPECT_EQ(texture->UnlockRect(0), kInvalidCall);
}

TEST_F(GLDeviceTest, BufferLocksAreBoundedAndUploadWhatWasWritten) {
  std::unique_ptr<VertexBuffer> buffer;
  ASSERT_EQ(mDevice->CreateVertexBuffer(16, UsageWriteOnly, PoolManaged, buffer), kOk);
  void* data = nullptr;
  // Offset 8 plus size 16 reaches byte 24, past the 16-byte end. Unlocking a buffer that is not
  // locked also fails.
  EXPECT_EQ(buffer->Lock(8, 16, &data, 0), kInvalidCall);
  EXPECT_EQ(buffer->Unlock(), kInvalidCall);
  // This locks bytes 4 to 11, and data points at offset 4, so the two values land in the buffer's
  // second and third 32-bit words.
  ASSERT_EQ(buffer->Lock(4, 8, &data, 0), kOk);
  EXPECT_EQ(buffer->Lock(0, 0, &data, 0), kInvalidCall);  // already locked
  const uint32_t values[] = {0xAABBCCDDu, 0x11223344u};
  std::memcpy(data, values, sizeof values);
  ASSERT_EQ(buffer->Unlock(), kOk);
  uint32_t stored[4] = {};
  // The GL buffer object is read directly, without the device, to see what Unlock uploaded.
  glBindBuffer(GL_COPY_READ_BUFFER, static_cast<GLVertexBuffer*>(buffer.get())->GetName());
  glGetBufferSubData(GL_COPY_READ_BUFFER, 0, sizeof stored, stored);
  EXPECT_EQ(stored[1], values[0]);
  EXPECT_EQ(stored[2], values[1]);
}

// Draws through a minimal program of the test's own: positions straight to clip space, white.
class GLDrawTest : public GLDeviceTest {
 protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    // Shader compile errors are not checked one by one; any failure shows up as a failed link.
    const char* vertex =
        "#version 330 core\nlayout(location = 0) in vec4 position;\nvoid main() { gl_Position = position; }\n";
    const char* fragment = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
    mProgram = glCreateProgram();
    for (auto [type, text] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
      const GLuint shader = glCreateShader(type);
      glShaderSource(shader, 1, &text, nullptr);
      glCompileShader(shader);
      glAttachShader(mProgram, shader);
      glDeleteShader(shader);
    }
    glLinkProgram(mProgram);
    GLint linked = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    glUseProgram(mProgram);
    // The declaration gives one float4 position at offset 0 of stream 0, for the shader's position
    // input.
    ASSERT_EQ(mDevice->CreateVertexDeclaration({{0, 0, DeclFloat4, 0, UsagePosition, 0}}, mDeclaration), kOk);
    ASSERT_EQ(mDevice->SetVertexDeclaration(mDeclaration.get()), kOk);
  }
  void TearDown() override {
    // The program and the test's resources go before the base TearDown releases the device.
    glDeleteProgram(mProgram);
    mVertices.reset();
    mDeclaration.reset();
    GLDeviceTest::TearDown();
  }

  // Draws one triangle (x, y, z per corner) onto a black back buffer and returns the picture.
  Image DrawTriangle(const float (&corners)[3][3]) {
    // w is set to 1, so the corners are already normalised device coordinates: -1 to 1 in x and y
    // spans the 800×600 buffer.
    float vertices[3][4];
    for (int i = 0; i < 3; ++i) {
      vertices[i][0] = corners[i][0];
      vertices[i][1] = corners[i][1];
      vertices[i][2] = corners[i][2];
      vertices[i][3] = 1.0f;
    }
    // Each call replaces mVertices with a new buffer.
    EXPECT_EQ(mDevice->CreateVertexBuffer(sizeof vertices, UsageWriteOnly, PoolManaged, mVertices), kOk);
    void* data = nullptr;
    EXPECT_EQ(mVertices->Lock(0, 0, &data, 0), kOk);
    std::memcpy(data, vertices, sizeof vertices);
    EXPECT_EQ(mVertices->Unlock(), kOk);
    // The stride is 16 bytes, 4 floats per vertex.
    EXPECT_EQ(mDevice->SetStreamSource(0, mVertices.get(), 0, 16), kOk);
    // Colour and depth are reset each time, so draws do not build up across calls.
    EXPECT_EQ(mDevice->Clear(ClearTarget | ClearZBuffer, 0xFF000000u, 1.0f, 0), kOk);
    EXPECT_EQ(mDevice->DrawPrimitive(PrimitiveTriangleList, 0, 1), kOk);
    return Read(mBackBuffer.get());
  }

  GLuint mProgram = 0;
  std::unique_ptr<VertexDeclaration> mDeclaration;
  std::unique_ptr<VertexBuffer> mVertices;
};

constexpr Rgba kBlack{0, 0, 0, 255};

TEST_F(GLDrawTest, ClockwiseTrianglesAreFrontFacingAndTheTopRowComesFirst) {
  // Top-left, top-right, middle-left: clockwise as seen on the screen.
  const Image clockwise = DrawTriangle({{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, 0, 0.5f}});
  // NDC y = 1 is the top pixel row. The edge from (1, 1) to (-1, 0) has y = 0.5 + 0.5x, about 0.99
  // at x = 790 px, which is pixel row 3.75. So (790, 2) is inside the triangle and (790, 290) is
  // outside.
  EXPECT_EQ(PixelAt(clockwise, 10, 10), kWhite);
  EXPECT_EQ(PixelAt(clockwise, 790, 2), kWhite);
  EXPECT_EQ(PixelAt(clockwise, 10, 590), kBlack);
  EXPECT_EQ(PixelAt(clockwise, 790, 290), kBlack);
  // The same corners in the other order face away and are culled.
  const Image counterClockwise = DrawTriangle({{-1, 1, 0.5f}, {-1, 0, 0.5f}, {1, 1, 0.5f}});
  EXPECT_EQ(CountOtherThan(counterClockwise, kBlack), 0);
}

TEST_F(GLDrawTest, DepthRunsFromZeroToOne) {
  struct Case {
    const char* what;
    float z;
    bool drawn;
  } cases[] = {{"near plane", 0.0f, true},
               {"inside", 0.9f, true},
               {"in front of the near plane", -0.5f, false},
               {"behind the far plane", 1.5f, false}};
  // Depth runs as in Direct3D: z of 0 and 0.9 is kept, while -0.5 and 1.5 are clipped away. Each
  // triangle covers the top-left half, including pixel (10, 10).
  for (const Case& c : cases) {
    const Image image = DrawTriangle({{-1, 1, c.z}, {1, 1, c.z}, {-1, -1, c.z}});
    EXPECT_EQ(PixelAt(image, 10, 10), c.drawn ? kWhite : kBlack) << c.what;
  }
}

TEST_F(GLDrawTest, IndexedDrawsUseTheIndexBuffer) {
  // Corners are 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left. The indices split the quad
  // into 0-1-2 (the top-right half) and 2-3-0.
  const float quad[4][4] = {{-1, 1, 0.5f, 1}, {1, 1, 0.5f, 1}, {1, -1, 0.5f, 1}, {-1, -1, 0.5f, 1}};
  const uint16_t indices[] = {0, 1, 2, 2, 3, 0};
  ASSERT_EQ(mDevice->CreateVertexBuffer(sizeof quad, UsageWriteOnly, PoolManaged, mVertices), kOk);
  std::unique_ptr<IndexBuffer> indexBuffer;
  ASSERT_EQ(mDevice->CreateIndexBuffer(sizeof indices, UsageWriteOnly, FormatIndex16, PoolManaged, indexBuffer), kOk);
  void* data = nullptr;
  ASSERT_EQ(mVertices->Lock(0, 0, &data, 0), kOk);
  std::memcpy(data, quad, sizeof quad);
  ASSERT_EQ(mVertices->Unlock(), kOk);
  ASSERT_EQ(indexBuffer->Lock(0, 0, &data, LockDiscard), kOk);
  std::memcpy(data, indices, sizeof indices);
  ASSERT_EQ(indexBuffer->Unlock(), kOk);
  ASSERT_EQ(mDevice->SetStreamSource(0, mVertices.get(), 0, 16), kOk);
  ASSERT_EQ(mDevice->SetIndices(indexBuffer.get()), kOk);
  ASSERT_EQ(mDevice->Clear(ClearTarget | ClearZBuffer, 0xFF000000u, 1.0f, 0), kOk);
  // One triangle: the top-right half.
  ASSERT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveTriangleList, 0, 0, 4, 0, 1), kOk);
  Image image = Read(mBackBuffer.get());
  EXPECT_EQ(PixelAt(image, 790, 10), kWhite);
  EXPECT_EQ(PixelAt(image, 10, 590), kBlack);
  // Two triangles cover the whole buffer.
  ASSERT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveTriangleList, 0, 0, 4, 0, 2), kOk);
  image = Read(mBackBuffer.get());
  EXPECT_EQ(CountOtherThan(image, kWhite), 0);
  // Indices past the end of the buffer are refused, not read.
  EXPECT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveTriangleList, 0, 0, 4, 3, 2), kInvalidCall);
  // A destroyed buffer is no longer bound.
  indexBuffer.reset();
  EXPECT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveTriangleList, 0, 0, 4, 0, 1), kInvalidCall);
}

TEST_F(GLDeviceTest, ResetMakesTheBackBufferAtTheNewSize) {
  // Surfaces from before Reset are released first, and the back buffer is fetched again
  // afterwards.
  mBackBuffer.reset();
  mBackDepth.reset();
  PresentParameters parameters;
  parameters.backBufferWidth = 320;
  parameters.backBufferHeight = 240;
  parameters.enableAutoDepthStencil = true;
  parameters.autoDepthStencilFormat = FormatD24S8;
  // After Reset at 320×240 with an automatic D24S8 depth buffer, both the back buffer and the
  // presented frame take the new size.
  ASSERT_EQ(mDevice->Reset(parameters), kOk);
  ASSERT_EQ(mDevice->GetRenderTarget(0, mBackBuffer), kOk);
  EXPECT_EQ(mBackBuffer->GetWidth(), 320u);
  ASSERT_EQ(mDevice->Clear(ClearTarget | ClearZBuffer, 0xFF00FF00u, 1.0f, 0), kOk);
  ASSERT_EQ(mDevice->Present(), kOk);
  Image shown;
  ASSERT_EQ(mDevice->ReadPresentedFrame(shown), kOk);
  EXPECT_EQ(shown.width, 320u);
  EXPECT_EQ(shown.height, 240u);
  EXPECT_EQ(CountOtherThan(shown, kGreen), 0);
}

}  // namespace
}  // namespace Nimbic::gfx
