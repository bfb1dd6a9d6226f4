#pragma once
// A compiled effect, shaped like a D3DX effect: parameters addressed by index, a current
// technique, Begin / BeginPass / EndPass / End, values and textures set by parameter. The
// bookkeeping is the same on every device; a device supplies how a pass is applied.
//
// Values set inside a pass reach the device at CommitChanges or the next BeginPass. Begin with
// flags 0 remembers every render state a pass of the technique sets and End puts them back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/DeviceTypes.h"
#include "gfx/EffectDescription.h"

namespace Nimbic::gfx {

class BaseTexture;
class Device;

// Begin flag: leave the render states as the passes set them.
constexpr uint32_t kEffectDoNotSaveState = 1;

class Effect {
 public:
  Effect(Device& device, EffectDescription description);
  virtual ~Effect() = default;
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  const EffectDescription& GetDescription() const { return mDescription; }
  // The parameter at index, or null past the last one.
  const EffectParameter* GetParameter(uint32_t index) const;
  // The current value's bytes (empty for textures and samplers).
  const std::vector<uint8_t>& GetValue(uint32_t parameter) const;

  virtual Result SetTechnique(const std::string& name);
  int GetTechnique() const { return mTechnique; }
  // Whether the current technique uses the parameter.
  bool IsParameterUsed(uint32_t parameter) const;

  virtual Result Begin(uint32_t& passes, uint32_t flags);
  virtual Result BeginPass(uint32_t pass);
  virtual Result CommitChanges();
  virtual Result EndPass();
  virtual Result End();
  // At least the parameter's size must be given; that many bytes are taken.
  virtual Result SetValue(uint32_t parameter, const void* data, uint32_t bytes);
  // Texture parameters only; null unbinds.
  virtual Result SetTexture(uint32_t parameter, BaseTexture* texture);
  virtual Result OnLostDevice() { return kOk; }
  virtual Result OnResetDevice() { return kOk; }

 protected:
  // Makes the device draw with the pass: its stages, current values and textures.
  virtual Result ApplyPass(uint32_t pass) = 0;
  // Keeps the texture for the parameter (checked to be a texture parameter).
  virtual Result StoreTexture(uint32_t parameter, BaseTexture* texture) = 0;
  // Undoes what ApplyPass bound, at End.
  virtual void ReleasePassBindings() {}

  Device& mDevice;

 private:
  EffectDescription mDescription;
  std::vector<std::vector<uint8_t>> mValues;
  int mTechnique = 0;
  bool mBegun = false;
  int mPass = -1;
  std::vector<RenderStateValue> mSavedStates;
};

}  // namespace Nimbic::gfx
