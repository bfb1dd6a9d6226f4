/*
 * Loads the debug shape effect and its diffuse texture. Before each shape or mesh is drawn, it
 * fills the effect's technique and constants. The texture is bound to the effect at Load and bound
 * again after every device reset.
 */
#include "graphics/debug/DebugShapeEffect.h"

#include "assets/AssetHandler.h"
#include "assets/LoadedFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "graphics/display/InverseTranspose.h"

namespace Nimbic {
namespace {

constexpr char kTextureParameter[] = "g_DiffuseTex";

}  // namespace

void DebugShapeEffect::Load(gfx::Device& device) {
  mEffect.Load(device, kPath);
  // Like the effect, the texture path is announced before the file is read.
  if (gEngine) CallNamed<AddFilenameCall>(gEngine->GetManager("AssetManager"), "AddFilename", kTexturePath);
  LoadedFile file;
  file.path = kTexturePath;
  ReadAssetFile(file);
  if (!file.error.empty()) {
    Log(LogOnce, "Graphics error: %s", file.error.c_str());
  } else {
    mDiffuse.Create(device, kTexturePath, file.data.data(), file.data.size());
  }
  mEffect.SetTexture(kTextureParameter, mDiffuse.GetTexture());
}

void DebugShapeEffect::OnResetDevice() {
  mEffect.OnResetDevice();
  mEffect.SetTexture(kTextureParameter, mDiffuse.GetTexture());
}

void DebugShapeEffect::Release() {
  mEffect.Release();
  mDiffuse.Release();
}

void DebugShapeEffect::Prepare(uint32_t colour, float fade, const Matrix& world, const Camera& camera,
                               float distance) {
  mEffect.SetFloat("g_Fade", fade);
  // Only the low 24 bits decide the technique: red, green and blue of a packed ARGB value,
  // ignoring alpha. 0xFF000000 draws textured, while 0xFF000001 draws coloured.
  if ((colour & 0x00FFFFFFu) == 0) {
    mEffect.SetTechnique("DrawShapeTextured");
  } else {
    mEffect.SetTechnique("DrawShapeColored");
    // Each channel is scaled to 0..1, so 0x80 gives about 0.502; the vector holds red, green,
    // blue, alpha in that order.
    const auto channel = [colour](int shift) { return static_cast<float>((colour >> shift) & 0xFFu) / 255.0f; };
    mEffect.SetVector("g_Color", Vector4(channel(16), channel(8), channel(0), channel(24)));
  }
  // World and view are combined here, and the projection is passed on its own.
  const Matrix worldView = world * camera.GetView();
  mEffect.SetMatrix("g_WorldView", worldView);
  mEffect.SetMatrix("g_Projection", camera.GetProj());
  mEffect.SetMatrix("g_WorldViewInverseTranspose", InverseTranspose(worldView));
  mEffect.SetFloat("g_Distance", distance);
}

}  // namespace Nimbic
