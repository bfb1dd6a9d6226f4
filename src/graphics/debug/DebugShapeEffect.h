#pragma once
// The "debug_shape" effect with its diffuse texture: shapes and meshes are drawn with it, each
// with its own fade, colour and placement. A colour whose red, green and blue are all zero
// draws textured, any other colour draws in that colour.
#include <cstdint>

#include "gfx/Device.h"
#include "graphics/debug/DebugEffect.h"
#include "graphics/display/Camera.h"
#include "graphics/effects/TextureRecord.h"

namespace Nimbic {

class DebugShapeEffect {
 public:
  static constexpr char kPath[] = "../assets/shaders/debug_shape.fx";
  static constexpr char kTexturePath[] = "../assets/textures/diffuse.jpg";

  // Announces and loads the effect and the texture, and binds the texture to the effect.
  void Load(gfx::Device& device);
  bool IsLoaded() const { return mEffect.IsLoaded(); }
  void OnLostDevice() { mEffect.OnLostDevice(); }
  void OnResetDevice();
  void Release();

  // Technique and constants for one shape or mesh; distance scales the shape about its own
  // origin (1 for everything but points, which keep their size on screen this way).
  void Prepare(uint32_t colour, float fade, const Matrix& world, const Camera& camera, float distance);
  template <class Draw>
  void ForEachPass(Draw&& draw) {
    mEffect.ForEachPass(draw);
  }
  DebugEffect& GetEffect() { return mEffect; }

 private:
  DebugEffect mEffect;
  TextureRecord mDiffuse{TextureKind::Plain};
};

}  // namespace Nimbic
