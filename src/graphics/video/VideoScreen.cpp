/*
 * Builds its own effect, vertex declaration and six-vertex quad buffer once. Upload copies a
 * decoded RGBA picture into a texture, remade only when the picture size changes, and Show clears
 * to black, draws that texture fitted and centred, then presents. If the effect, texture, quad or
 * declaration is missing, DrawPicture draws nothing and the frame is plain black.
 */
#include "graphics/video/VideoScreen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "gfx/CheckedCall.h"
#include "video/VideoPicture.h"

namespace Nimbic {
namespace {

// The picture's own effect: it belongs to the engine, not to a game's shaders.
constexpr char kPictureEffect[] = R"(
texture g_Picture;
sampler2D g_PictureSampler = sampler_state {
  Texture = <g_Picture>;
  MinFilter = Linear; MagFilter = Linear; MipFilter = None;
  AddressU = Clamp; AddressV = Clamp;
};

vertex_shader VS_Picture {
  layout(location = 0) in vec4 position;
  layout(location = 8) in vec2 texcoord0;
  out vec2 uv;
  void main() { gl_Position = position; uv = texcoord0; }
}

pixel_shader PS_Picture {
  in vec2 uv;
  out vec4 color;
  void main() { color = vec4(texture(g_PictureSampler, uv).rgb, 1.0); }
}

technique DrawPicture {
  pass P0 {
    VertexShader = VS_Picture;
    PixelShader = PS_Picture;
    ZEnable = false;
    ZWriteEnable = false;
    CullMode = None;
    AlphaBlendEnable = false;
  }
}
)";

// Clip-space position with w, then texture coordinate: 24 bytes, matching the two elements below
// at offsets 0 and 16.
struct QuadVertex {
  float x, y, z, w;
  float u, v;
};

// Two triangles drawn as a triangle list, with no index buffer.
constexpr uint32_t kQuadVertices = 6;
constexpr uint32_t kBlack = 0xFF000000u;

const std::vector<gfx::VertexElement> kQuadElements = {
    {0, 0, gfx::DeclFloat4, 0, gfx::UsagePosition, 0},
    {0, 16, gfx::DeclFloat2, 0, gfx::UsageTexCoord, 0},
};

}  // namespace

VideoScreen::VideoScreen(gfx::Device& device) : mDevice(device) {
  std::string messages;
  // Subtracting one leaves the string's closing null out of the source length. On failure the
  // compiler messages are logged once and the effect dropped, so nothing is drawn.
  if (gfx::Failed(NIMBIC_CHECKED(mDevice.CreateEffect(kPictureEffect, sizeof kPictureEffect - 1, mEffect, messages)))) {
    Log(LogOnce, "Video error: the picture effect did not compile:\n%s\n", messages.c_str());
    mEffect.reset();
  }
  if (mEffect) {
    // Parameters are walked by index until GetParameter returns null; if none is named g_Picture,
    // index 0 stays in use.
    for (uint32_t index = 0; const gfx::EffectParameter* parameter = mEffect->GetParameter(index); ++index) {
      if (parameter->name == "g_Picture") mPictureParameter = index;
    }
    NIMBIC_CHECKED(mEffect->SetTechnique("DrawPicture"));
  }
  NIMBIC_CHECKED(mDevice.CreateVertexDeclaration(kQuadElements, mDeclaration));
  NIMBIC_CHECKED(mDevice.CreateVertexBuffer(kQuadVertices * sizeof(QuadVertex), gfx::UsageWriteOnly,
                                            gfx::PoolManaged, mQuad));
}

void VideoScreen::Upload(const VideoPicture& picture) {
  const auto width = static_cast<uint32_t>(picture.width);
  const auto height = static_cast<uint32_t>(picture.height);
  // A picture with no size or fewer than width x height x 4 bytes is ignored and the last texture
  // kept; a 640x360 picture needs 921600 bytes.
  if (width == 0 || height == 0 || picture.rgba.size() < std::size_t{width} * height * 4) return;
  // A failed create leaves no texture, so Show draws black until a later upload succeeds.
  if (!mTexture || mTexture->GetWidth() != width || mTexture->GetHeight() != height) {
    mTexture.reset();
    if (gfx::Failed(NIMBIC_CHECKED(
            mDevice.CreateTexture(width, height, 1, 0, gfx::FormatA8B8G8R8, gfx::PoolManaged, mTexture)))) {
      mTexture.reset();
      return;
    }
  }
  gfx::LockedRect locked;
  if (gfx::Failed(NIMBIC_CHECKED(mTexture->LockRect(0, locked, 0))) || !locked.bits) return;
  // Rows are copied one at a time because the locked pitch may be wider than width x 4 bytes.
  const std::size_t row = std::size_t{width} * 4;
  for (uint32_t y = 0; y < height; ++y) {
    std::memcpy(static_cast<uint8_t*>(locked.bits) + std::size_t{y} * locked.pitch, picture.rgba.data() + y * row, row);
  }
  NIMBIC_CHECKED(mTexture->UnlockRect(0));
}

void VideoScreen::Show(unsigned width, unsigned height) {
  // A lost or not-ready device skips the whole frame: nothing is cleared, drawn or presented.
  if (gfx::Failed(mDevice.TestCooperativeLevel())) return;
  NIMBIC_CHECKED(mDevice.BeginScene());
  NIMBIC_CHECKED(mDevice.Clear(gfx::ClearTarget, kBlack, 1.0f, 0));
  DrawPicture(width, height);
  NIMBIC_CHECKED(mDevice.EndScene());
  NIMBIC_CHECKED(mDevice.Present());
}

void VideoScreen::DrawPicture(unsigned width, unsigned height) {
  if (!mEffect || !mTexture || !mQuad || !mDeclaration || width == 0 || height == 0) return;
  // The largest rectangle of the picture's shape that fits, centred; in clip space.
  const float pictureWidth = static_cast<float>(mTexture->GetWidth());
  const float pictureHeight = static_cast<float>(mTexture->GetHeight());
  // Example: a 1280x720 picture in a 1920x1200 window gives scale min(1.5, 1.667) = 1.5, so x =
  // 1920/1920 = 1 and y = 1080/1200 = 0.9, leaving black bars of 0.1 clip units above and below.
  const float scale = std::min(static_cast<float>(width) / pictureWidth, static_cast<float>(height) / pictureHeight);
  const float x = pictureWidth * scale / static_cast<float>(width);
  const float y = pictureHeight * scale / static_cast<float>(height);
  // Texture v runs downward, so the top edge at +y takes v = 0 and the bottom edge v = 1.
  const QuadVertex quad[kQuadVertices] = {
      {-x, y, 0, 1, 0, 0}, {x, y, 0, 1, 1, 0},  {x, -y, 0, 1, 1, 1},
      {-x, y, 0, 1, 0, 0}, {x, -y, 0, 1, 1, 1}, {-x, -y, 0, 1, 0, 1},
  };
  void* data = nullptr;
  // The quad is rewritten every frame because the window size may differ from the last one.
  if (gfx::Failed(NIMBIC_CHECKED(mQuad->Lock(0, 0, &data, 0))) || !data) return;
  std::memcpy(data, quad, sizeof quad);
  NIMBIC_CHECKED(mQuad->Unlock());

  NIMBIC_CHECKED(mEffect->SetTexture(mPictureParameter, mTexture.get()));
  NIMBIC_CHECKED(mDevice.SetVertexDeclaration(mDeclaration.get()));
  NIMBIC_CHECKED(mDevice.SetStreamSource(0, mQuad.get(), 0, sizeof(QuadVertex)));
  uint32_t passes = 0;
  // When Begin fails, End is not called; each pass draws the same two triangles.
  if (gfx::Failed(NIMBIC_CHECKED(mEffect->Begin(passes, 0)))) return;
  for (uint32_t pass = 0; pass < passes; ++pass) {
    NIMBIC_CHECKED(mEffect->BeginPass(pass));
    NIMBIC_CHECKED(mDevice.DrawPrimitive(gfx::PrimitiveTriangleList, 0, 2));
    NIMBIC_CHECKED(mEffect->EndPass());
  }
  NIMBIC_CHECKED(mEffect->End());
}

}  // namespace Nimbic
