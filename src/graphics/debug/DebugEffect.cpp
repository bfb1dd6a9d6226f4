/*
 * Wraps one effect compiled from its own file. Load reads the file and compiles it. The setters
 * look each parameter up by name and pass the value to the effect. SetTechnique and every setter
 * do nothing while the effect is unloaded, so calls after a failed Load stay harmless, and each
 * failure is logged once.
 */
#include "graphics/debug/DebugEffect.h"

#include "assets/AssetHandler.h"
#include "assets/LoadedFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "gfx/CheckedCall.h"

namespace Nimbic {

void DebugEffect::Load(gfx::Device& device, const char* path) {
  mPath = path;
  // The previous effect is dropped first, so a Load that fails leaves the effect unloaded rather
  // than keeping the old one.
  mEffect.reset();
  // The path is announced before reading, so it is recorded even when reading or compiling then
  // fails.
  if (gEngine) CallNamed<AddFilenameCall>(gEngine->GetManager("AssetManager"), "AddFilename", path);
  LoadedFile file;
  file.path = path;
  ReadAssetFile(file);
  if (!file.error.empty()) {
    Log(LogOnce, "Shader Error: \n%s\n", file.error.c_str());
    return;
  }
  std::string messages;
  // A failed result and a successful call that leaves no effect both count as failure; messages
  // carries the compiler's text for the log.
  if (gfx::Failed(device.CreateEffect(file.data.data(), file.data.size(), mEffect, messages)) || !mEffect) {
    mEffect.reset();
    Log(LogOnce, "Shader Error: \n%s\n", messages.c_str());
  }
}

void DebugEffect::OnLostDevice() {
  if (mEffect) NIMBIC_CHECKED(mEffect->OnLostDevice());
}

void DebugEffect::OnResetDevice() {
  if (mEffect) NIMBIC_CHECKED(mEffect->OnResetDevice());
}

int DebugEffect::FindParameter(const char* name) const {
  // Walks indices from 0 until GetParameter returns null. mEffect is dereferenced without a test,
  // so callers must have checked it first.
  for (uint32_t index = 0; const gfx::EffectParameter* parameter = mEffect->GetParameter(index); ++index) {
    if (parameter->name == name) return static_cast<int>(index);
  }
  Log(LogOnce, "Error in shader '%s': Parameter '%s' was not found.\n", mPath.c_str(), name);
  return -1;
}

void DebugEffect::SetTechnique(const char* name) {
  if (mEffect && gfx::Failed(mEffect->SetTechnique(name))) {
    Log(LogOnce, "Error in shader '%s': Technique '%s' was not found.\n", mPath.c_str(), name);
  }
}

void DebugEffect::SetValue(const char* name, const void* data, uint32_t bytes) {
  if (!mEffect) return;
  const int parameter = FindParameter(name);
  // A result of -1 means the name was not found and was already logged, so the value is skipped.
  if (parameter >= 0) NIMBIC_CHECKED(mEffect->SetValue(static_cast<uint32_t>(parameter), data, bytes));
}

void DebugEffect::SetFloat(const char* name, float value) { SetValue(name, &value, sizeof value); }

void DebugEffect::SetVector(const char* name, const Vector4& value) {
  // Copied into four plain floats so exactly 16 bytes in x, y, z, w order are passed.
  const float v[4] = {value.x, value.y, value.z, value.w};
  SetValue(name, v, sizeof v);
}

void DebugEffect::SetMatrix(const char* name, const Matrix& value) { SetValue(name, value.m, sizeof value.m); }

void DebugEffect::SetTexture(const char* name, gfx::BaseTexture* texture) {
  if (!mEffect) return;
  const int parameter = FindParameter(name);
  if (parameter >= 0) NIMBIC_CHECKED(mEffect->SetTexture(static_cast<uint32_t>(parameter), texture));
}

}  // namespace Nimbic
