/*
 * Wraps one compiled effect. Create compiles it and builds mSemanticTable from each parameter's
 * semantic. Begin fills every parameter the technique uses from the owner's constant of that
 * semantic and starts the technique; NextPass then walks the passes and End closes the technique.
 * SetTechnique has to come before Begin, because only parameters the chosen technique uses are
 * filled. On a lost device the effect is told so, and on reset the table is rebuilt.
 */
#include "graphics/effects/CompiledShader.h"

#include <vector>

#include "engine/Log.h"
#include "gfx/CheckedCall.h"
#include "graphics/GraphicsManager.h"
#include "graphics/effects/Constant.h"

namespace Nimbic {

CompiledShader::CompiledShader(std::string name, Graphics& owner) : mName(std::move(name)), mOwner(owner) {}

void CompiledShader::Create(gfx::Device& device, const void* data, std::size_t size) {
  std::string messages;
  const gfx::Result result = NIMBIC_CHECKED(device.CreateEffect(data, size, mEffect, messages));
  // A failed compile leaves no effect, so later calls on this shader either do nothing or only
  // log.
  if (gfx::Failed(result)) mEffect.reset();
  if (!messages.empty()) Log(LogOnce, "Error in compiling '%s' shader: \n%s\n", mName.c_str(), messages.c_str());
  // Drivers often print notes on success; such a shader must still receive its constants.
  if (mEffect) BuildSemanticTable();
}

void CompiledShader::BuildSemanticTable() {
  mSemanticTable.clear();
  if (!mEffect) return;
  // Parameters are asked for by index until the effect returns null, and that index is stored as
  // the parameter's handle.
  for (uint32_t index = 0;; ++index) {
    const gfx::EffectParameter* parameter = mEffect->GetParameter(index);
    if (!parameter) break;
    // A sampler may lack a semantic without a message; any other parameter without one is logged
    // and never filled.
    if (parameter->semantic.empty()) {
      if (!gfx::IsSampler(parameter->type.type)) {
        Log(LogOnce, "Error in shader '%s' with parameter '%s': No semantic provided.\n", mName.c_str(),
            parameter->name.c_str());
      }
      continue;
    }
    // On a duplicate semantic the first parameter keeps the entry and each later one is only
    // logged.
    if (!mSemanticTable.emplace(parameter->semantic, Parameter{parameter->bytes, index}).second) {
      Log(LogOnce, "Error in shader '%s' with parameter '%s': Duplicate shader semantic '%s'.\n", mName.c_str(),
          parameter->name.c_str(), parameter->semantic.c_str());
    }
  }
}

void CompiledShader::SetTechnique(const std::string& name) {
  if (!mEffect || gfx::Failed(mEffect->SetTechnique(name))) {
    Log(LogOnce, "Error in shader '%s': Technique '%s' was not found.\n", mName.c_str(), name.c_str());
  }
}

void CompiledShader::Begin() {
  if (!mEffect) return;
  mInFirstPass = true;
  mCurrentPass = 0;
  NIMBIC_CHECKED(mEffect->Begin(mNumPasses, 0));
  for (const auto& [semantic, parameter] : mSemanticTable) {
    if (mEffect->IsParameterUsed(parameter.handle)) ApplyConstant(semantic, parameter);
  }
}

// A texture constant binds the owner's texture of that name and returns without a message when the
// lookup fails. Other constants must match the parameter's size unless padded: a padded 12-byte
// constant for a 16-byte parameter is copied into a zeroed 16-byte buffer.
void CompiledShader::ApplyConstant(const std::string& semantic, const Parameter& parameter) {
  const Constant* constant = mOwner.GetConstant(semantic);
  if (!constant) {
    Log(LogOnce, "Error in shader '%s': Constant '%s' was not set.\n", mName.c_str(), semantic.c_str());
    return;
  }
  if (constant->GetType() == Constant::TypeTexture) {
    gfx::BaseTexture* texture = nullptr;
    if (!mOwner.LookupTexture(constant->GetTextureName(), texture)) return;
    NIMBIC_CHECKED(mEffect->SetTexture(parameter.handle, texture));
    return;
  }
  if (!constant->IsPadded()) {
    if (constant->GetSize() != parameter.size) {
      Log(LogOnce, "Error in shader '%s': Constant '%s' was of an incorrect size (different types?).\n", mName.c_str(),
          semantic.c_str());
      return;
    }
    NIMBIC_CHECKED(mEffect->SetValue(parameter.handle, constant->GetData(), constant->GetSize()));
    return;
  }
  if (constant->GetSize() < parameter.size) {
    std::vector<uint8_t> padded(parameter.size, 0);
    std::copy(constant->GetData(), constant->GetData() + constant->GetSize(), padded.begin());
    NIMBIC_CHECKED(mEffect->SetValue(parameter.handle, padded.data(), parameter.size));
    return;
  }
  NIMBIC_CHECKED(mEffect->SetValue(parameter.handle, constant->GetData(), constant->GetSize()));
}

// Meant as a loop condition. With two passes, the first call begins pass 0, the second ends it and
// begins pass 1, and the third ends pass 1 and returns true. Without an effect it returns true at
// once, so the loop body never runs.
bool CompiledShader::NextPass() {
  if (!mEffect) return true;
  if (!mInFirstPass) NIMBIC_CHECKED(mEffect->EndPass());
  mInFirstPass = false;
  if (mCurrentPass == mNumPasses) return true;
  NIMBIC_CHECKED(mEffect->BeginPass(mCurrentPass));
  ++mCurrentPass;
  return false;
}

void CompiledShader::End() {
  if (mEffect) NIMBIC_CHECKED(mEffect->End());
}

void CompiledShader::OnLostDevice() {
  if (mEffect) NIMBIC_CHECKED(mEffect->OnLostDevice());
}

void CompiledShader::OnResetDevice() {
  if (!mEffect) return;
  NIMBIC_CHECKED(mEffect->OnResetDevice());
  // Rebuilt after the reset so the table follows the parameters the effect reports now.
  BuildSemanticTable();
}

}  // namespace Nimbic
