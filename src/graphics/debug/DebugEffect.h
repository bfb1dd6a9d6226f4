#pragma once
// One effect of the debug drawing, read from its own file rather than through the shader
// registry, so the pipeline's shaders and constants never see it. Values are set by parameter
// name; the file is announced to the asset manager so the unused-asset clean-up keeps it.
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Device.h"
#include "math/MathTypes.h"

namespace Nimbic {

class DebugEffect {
 public:
  // Announces and compiles path; a failure logs "Shader Error: " with the compiler's text and
  // leaves the effect unloaded, so drawing with it does nothing.
  void Load(gfx::Device& device, const char* path);
  bool IsLoaded() const { return mEffect != nullptr; }
  void Release() { mEffect.reset(); }
  void OnLostDevice();
  void OnResetDevice();

  void SetTechnique(const char* name);
  void SetFloat(const char* name, float value);
  void SetVector(const char* name, const Vector4& value);
  void SetMatrix(const char* name, const Matrix& value);
  void SetTexture(const char* name, gfx::BaseTexture* texture);
  // Runs draw once inside each pass of the current technique.
  template <class Draw>
  void ForEachPass(Draw&& draw);

  gfx::Effect* GetEffect() const { return mEffect.get(); }

 private:
  // The parameter's index, or -1 (reported once) when the effect has none of that name.
  int FindParameter(const char* name) const;
  void SetValue(const char* name, const void* data, uint32_t bytes);

  std::string mPath;
  std::unique_ptr<gfx::Effect> mEffect;
};

template <class Draw>
void DebugEffect::ForEachPass(Draw&& draw) {
  if (!mEffect) return;
  uint32_t passes = 0;
  if (gfx::Failed(mEffect->Begin(passes, 0))) return;
  for (uint32_t pass = 0; pass < passes; ++pass) {
    if (gfx::Failed(mEffect->BeginPass(pass))) break;
    draw();
    mEffect->EndPass();
  }
  mEffect->End();
}

}  // namespace Nimbic
