#pragma once
// An effect on OpenGL: one linked program per pass, reflected after linking so each
// parameter's uniform location is known; samplers get texture units from 1 up (unit 0 stays
// free for the device's uploads) and a sampler object carrying their states.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/Effect.h"
#include "gfx/GLResources.h"

namespace Nimbic::gfx {

class GLDevice;

class GLEffect final : public Effect {
 public:
  // Compiles and links every pass; compiler and linker logs (warnings too) go to messages.
  static Result Create(GLDevice& device, EffectDescription description, std::unique_ptr<Effect>& effect,
                       std::string& messages);
  ~GLEffect() override;

 protected:
  Result ApplyPass(uint32_t pass) override;
  Result StoreTexture(uint32_t parameter, BaseTexture* texture) override;
  void ReleasePassBindings() override;

 private:
  struct Uniform {
    uint32_t parameter = 0;
    GLint location = -1;
    GLenum type = 0;
    GLint count = 1;
  };
  struct SamplerBinding {
    uint32_t parameter = 0;
    GLint location = -1;
    GLuint unit = 0;
  };
  struct Program {
    GLuint name = 0;
    std::vector<Uniform> uniforms;
    std::vector<SamplerBinding> samplers;
  };

  GLEffect(GLDevice& device, EffectDescription description);
  bool Build(std::string& messages);
  bool Reflect(Program& program, std::string& messages);
  void Upload(const Uniform& uniform);
  void BindSampler(const SamplerBinding& binding);

  std::vector<std::vector<Program>> mPrograms;      // by technique, then pass
  std::vector<GLuint> mSamplerObjects;              // by parameter; 0 for other parameters
  std::vector<std::shared_ptr<GLImage>> mTextures;  // by parameter
  GLuint mBoundUnits = 0;
};

}  // namespace Nimbic::gfx
