/*
 * Keeps the part of an effect that is the same on every device: one value buffer per parameter,
 * seeded from its initial value, the current technique, the open pass and the render states saved
 * at Begin. Calls go Begin, then BeginPass and EndPass for each pass, then End. BeginPass and
 * CommitChanges reach the device subclass through ApplyPass, and End undoes its bindings and
 * restores the saved states.
 */
#include "gfx/Effect.h"

#include <algorithm>
#include <cstring>

#include "gfx/Device.h"

namespace Nimbic::gfx {

Effect::Effect(Device& device, EffectDescription description) : mDevice(device), mDescription(std::move(description)) {
  for (const EffectParameter& parameter : mDescription.parameters) mValues.push_back(parameter.initialValue);
  // With no techniques the index becomes -1, which Begin and IsParameterUsed treat as nothing to
  // run.
  if (mDescription.techniques.empty()) mTechnique = -1;
}

const EffectParameter* Effect::GetParameter(uint32_t index) const {
  return index < mDescription.parameters.size() ? &mDescription.parameters[index] : nullptr;
}

const std::vector<uint8_t>& Effect::GetValue(uint32_t parameter) const {
  static const std::vector<uint8_t> kNone;
  return parameter < mValues.size() ? mValues[parameter] : kNone;
}

Result Effect::SetTechnique(const std::string& name) {
  for (std::size_t i = 0; i < mDescription.techniques.size(); ++i) {
    if (mDescription.techniques[i].name == name) {
      mTechnique = static_cast<int>(i);
      return kOk;
    }
  }
  return kInvalidCall;
}

bool Effect::IsParameterUsed(uint32_t parameter) const {
  if (mTechnique < 0 || parameter >= mDescription.parameters.size()) return false;
  return mDescription.techniques[static_cast<std::size_t>(mTechnique)].usesParameter[parameter];
}

Result Effect::Begin(uint32_t& passes, uint32_t flags) {
  // Zeroed first so that every refused call reports no passes.
  passes = 0;
  if (mBegun || mTechnique < 0) return kInvalidCall;
  const EffectTechnique& technique = mDescription.techniques[static_cast<std::size_t>(mTechnique)];
  mSavedStates.clear();
  if (!(flags & kEffectDoNotSaveState)) {
    for (const EffectPass& pass : technique.passes) {
      for (const RenderStateValue& setting : pass.states) {
        // A state that several passes set is read and stored only once, so End restores it once.
        const bool saved = std::any_of(mSavedStates.begin(), mSavedStates.end(),
                                       [&](const RenderStateValue& s) { return s.state == setting.state; });
        if (saved) continue;
        RenderStateValue current{setting.state, 0};
        // A state whose current value cannot be read is not saved, so End leaves it as the passes
        // set it.
        if (!Failed(mDevice.GetRenderState(setting.state, current.value))) mSavedStates.push_back(current);
      }
    }
  }
  mBegun = true;
  mPass = -1;
  passes = static_cast<uint32_t>(technique.passes.size());
  return kOk;
}

Result Effect::BeginPass(uint32_t pass) {
  // Only one pass may be open at a time; EndPass must come before the next BeginPass.
  if (!mBegun || mPass >= 0) return kInvalidCall;
  const EffectTechnique& technique = mDescription.techniques[static_cast<std::size_t>(mTechnique)];
  if (pass >= technique.passes.size()) return kInvalidCall;
  mPass = static_cast<int>(pass);
  Result result = kOk;
  for (const RenderStateValue& setting : technique.passes[pass].states) {
    const Result set = mDevice.SetRenderState(setting.state, setting.value);
    // Every state is still sent after a failure; the first failing code is kept and outranks the
    // result of ApplyPass.
    if (!Failed(result)) result = set;
  }
  const Result applied = ApplyPass(pass);
  return Failed(result) ? result : applied;
}

Result Effect::CommitChanges() {
  if (mPass < 0) return kInvalidCall;
  // Applies the open pass again, so values and textures set since BeginPass reach the device.
  return ApplyPass(static_cast<uint32_t>(mPass));
}

Result Effect::EndPass() {
  if (mPass < 0) return kInvalidCall;
  mPass = -1;
  return kOk;
}

Result Effect::End() {
  if (!mBegun) return kInvalidCall;
  mBegun = false;
  // End also closes a pass left open, so EndPass is not required before it.
  mPass = -1;
  ReleasePassBindings();
  Result result = kOk;
  for (const RenderStateValue& saved : mSavedStates) {
    const Result set = mDevice.SetRenderState(saved.state, saved.value);
    if (!Failed(result)) result = set;
  }
  mSavedStates.clear();
  return result;
}

Result Effect::SetValue(uint32_t parameter, const void* data, uint32_t bytes) {
  const EffectParameter* description = GetParameter(parameter);
  if (!description || !data || IsTexture(description->type.type) || IsSampler(description->type.type) ||
      bytes < description->bytes) {
    return kInvalidCall;
  }
  // Copies exactly the parameter's size. For a 16-byte parameter, 12 bytes are refused, and 64
  // bytes copy only the first 16.
  std::memcpy(mValues[parameter].data(), data, description->bytes);
  return kOk;
}

Result Effect::SetTexture(uint32_t parameter, BaseTexture* texture) {
  const EffectParameter* description = GetParameter(parameter);
  if (!description || !IsTexture(description->type.type)) return kInvalidCall;
  // A null texture is passed on to StoreTexture, and that is how a parameter is unbound.
  return StoreTexture(parameter, texture);
}

}  // namespace Nimbic::gfx
