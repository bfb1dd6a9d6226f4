#pragma once
// A shader asset: the compiled effect and the table from parameter semantic to parameter.
// Engine code never names effect parameters; Begin fills every parameter the current
// technique uses from the manager's pending constant of the same (semantic) name.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "gfx/Device.h"

namespace Nimbic {

class Graphics;

class CompiledShader {
 public:
  struct Parameter {
    uint32_t size = 0;
    uint32_t handle = 0;
  };

  CompiledShader(std::string name, Graphics& owner);

  // Compiles; compiler messages are logged, and a successful compile gets its semantic table
  // even when the compiler also printed warnings.
  void Create(gfx::Device& device, const void* data, std::size_t size);
  // Applies the pending constants and starts the current technique.
  void Begin();
  // Starts the next pass; true when every pass is done (the last one is then ended).
  bool NextPass();
  void End();
  void SetTechnique(const std::string& name);
  void OnLostDevice();
  // Also rebuilds the semantic table.
  void OnResetDevice();

  const std::string& GetName() const { return mName; }
  gfx::Effect* GetEffect() const { return mEffect.get(); }
  const std::map<std::string, Parameter>& GetSemanticTable() const { return mSemanticTable; }

 private:
  void BuildSemanticTable();
  void ApplyConstant(const std::string& semantic, const Parameter& parameter);

  std::string mName;
  std::map<std::string, Parameter> mSemanticTable;
  Graphics& mOwner;
  std::unique_ptr<gfx::Effect> mEffect;
  bool mInFirstPass = false;
  uint32_t mNumPasses = 0;
  uint32_t mCurrentPass = 0;
};

}  // namespace Nimbic
