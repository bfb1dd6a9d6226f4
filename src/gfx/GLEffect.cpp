/*
 * Turns an effect description into OpenGL programs and feeds them pass by pass. Build makes one
 * sampler object for each sampler parameter, compiles each stage, links one program per pass of
 * every technique, and calls Reflect to map each program's active uniforms to parameters by name.
 * ApplyPass uses the program of the current technique and pass, uploads the mapped uniforms from
 * the parameters' stored bytes, and binds sampler parameters to texture units from 1 upward. The
 * images it binds are the ones StoreTexture keeps per parameter. ReleasePassBindings clears units
 * 1 up to the highest unit recorded in mBoundUnits, then resets that record.
 */
#include "gfx/GLEffect.h"

#include <algorithm>

#include "engine/Log.h"
#include "gfx/GLCubeTexture.h"
#include "gfx/GLDevice.h"
#include "gfx/GLVolumeTexture.h"
#include "gfx/GlslSource.h"

namespace Nimbic::gfx {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // A reported length of 1 is only the terminating null, so there is no text to return.
  if (length <= 1) return "";
  std::string log(static_cast<std::size_t>(length), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  // The buffer includes the terminating null, and the driver may write fewer characters, so the
  // string is cut at the first null. The added newline keeps each appended log on its own lines.
  log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
  if (!log.empty() && log.back() != '\n') log += '\n';
  return log;
}

// A minFilter at or above FilterLinear counts as linear. FilterNone uses no mip levels,
// FilterPoint picks the nearest level, and any other mipFilter blends two levels. For example,
// linear with point gives GL_LINEAR_MIPMAP_NEAREST.
GLenum MinFilter(uint32_t minFilter, uint32_t mipFilter) {
  const bool linear = minFilter >= FilterLinear;
  if (mipFilter == FilterNone) return linear ? GL_LINEAR : GL_NEAREST;
  if (mipFilter == FilterPoint) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

GLenum Wrap(uint32_t address) {
  switch (address) {
    case AddressMirror: return GL_MIRRORED_REPEAT;
    case AddressClamp: return GL_CLAMP_TO_EDGE;
    case AddressBorder: return GL_CLAMP_TO_BORDER;
    // epoxy_gl_version reports the version times ten, so 44 is OpenGL 4.4. Earlier contexts fall
    // back to plain mirrored repeat.
    case AddressMirrorOnce: return epoxy_gl_version() >= 44 ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
    // Wrap and any unrecognised address value both map to repeat.
    default: return GL_REPEAT;
  }
}

// Used to bind the texture and to check that a stored image has the matching target. Any type
// other than these two is treated as 2D.
GLenum SamplerTarget(ParameterType type) {
  switch (type) {
    case ParameterType::Sampler3D: return GL_TEXTURE_3D;
    case ParameterType::SamplerCube: return GL_TEXTURE_CUBE_MAP;
    default: return GL_TEXTURE_2D;
  }
}

// Bytes one element of a uniform of this type takes in our tightly packed values; 0 for
// types no parameter declares.
uint32_t UniformElementBytes(GLenum type) {
  // Each size is the component count times four bytes. Bools are 4 bytes because Upload sends them
  // through the integer calls. For example, mat3 is 9 floats, which is 36 bytes.
  switch (type) {
    case GL_FLOAT:
    case GL_INT:
    case GL_BOOL: return 4;
    case GL_FLOAT_VEC2:
    case GL_INT_VEC2:
    case GL_BOOL_VEC2: return 8;
    case GL_FLOAT_VEC3:
    case GL_INT_VEC3:
    case GL_BOOL_VEC3: return 12;
    case GL_FLOAT_VEC4:
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
    case GL_FLOAT_MAT2: return 16;
    case GL_FLOAT_MAT2x3:
    case GL_FLOAT_MAT3x2: return 24;
    case GL_FLOAT_MAT2x4:
    case GL_FLOAT_MAT4x2: return 32;
    case GL_FLOAT_MAT3: return 36;
    case GL_FLOAT_MAT3x4:
    case GL_FLOAT_MAT4x3: return 48;
    case GL_FLOAT_MAT4: return 64;
    default: return 0;
  }
}

// Only these three sampler types go to a texture unit. Any other sampler type reaches
// UniformElementBytes, gets 0, and makes Reflect fail.
bool IsSamplerType(GLenum type) { return type == GL_SAMPLER_2D || type == GL_SAMPLER_3D || type == GL_SAMPLER_CUBE; }

}  // namespace

GLEffect::GLEffect(GLDevice& device, EffectDescription description) : Effect(device, std::move(description)) {}

GLEffect::~GLEffect() {
  // Passes skipped after a failed build keep program name 0, and OpenGL ignores deleting 0. Zero
  // sampler entries belong to non-sampler parameters and are skipped.
  for (auto& technique : mPrograms) {
    for (Program& program : technique) glDeleteProgram(program.name);
  }
  for (GLuint sampler : mSamplerObjects) {
    if (sampler) glDeleteSamplers(1, &sampler);
  }
}

Result GLEffect::Create(GLDevice& device, EffectDescription description, std::unique_ptr<Effect>& effect,
                        std::string& messages) {
  std::unique_ptr<GLEffect> created(new GLEffect(device, std::move(description)));
  const bool built = created->Build(messages);
  // The GL error flag is drained whether or not the build worked. On failure, effect is left
  // untouched, and the partly built object is destroyed, which frees its names. messages may hold
  // warnings even on success.
  TakeGLError();
  if (!built) return kFail;
  effect = std::move(created);
  return kOk;
}

bool GLEffect::Build(std::string& messages) {
  const EffectDescription& description = GetDescription();
  const std::size_t count = description.parameters.size();
  // Both vectors are indexed by parameter index, so every parameter has a slot. Non-sampler slots
  // stay empty or 0.
  mTextures.resize(count);
  mSamplerObjects.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const EffectParameter& parameter = description.parameters[i];
    if (!IsSampler(parameter.type.type)) continue;
    const SamplerStates& states = parameter.sampler;
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                        static_cast<GLint>(MinFilter(states.minFilter, states.mipFilter)));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, states.magFilter >= FilterLinear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(Wrap(states.addressU)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(Wrap(states.addressV)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(Wrap(states.addressW)));
    // The border colour is packed ARGB, 8 bits per channel, and is reordered here to RGBA floats.
    // For example, 0x80FF0000 becomes {1, 0, 0, 128/255}.
    const uint32_t c = states.borderColor;
    const GLfloat border[4] = {static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                               static_cast<float>((c >> 8) & 0xFF) / 255.0f, static_cast<float>(c & 0xFF) / 255.0f,
                               static_cast<float>(c >> 24) / 255.0f};
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    mSamplerObjects[i] = sampler;
  }

  // Each stage is compiled once, however many passes use it.
  std::vector<GLuint> shaders(description.stages.size(), 0);
  bool ok = true;
  // Every stage is compiled even after an earlier failure, so all compile logs reach messages. A
  // failure only stops the linking below.
  for (std::size_t i = 0; i < description.stages.size(); ++i) {
    const EffectStage& stage = description.stages[i];
    const std::string source = BuildGlslSource(description, stage);
    const GLuint shader = glCreateShader(stage.kind == StageKind::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    const std::string log = InfoLog(shader, false);
    if (!log.empty()) messages += "shader '" + stage.name + "':\n" + log;
    if (!compiled) ok = false;
    shaders[i] = shader;
  }

  for (const EffectTechnique& technique : description.techniques) {
    std::vector<Program>& programs = mPrograms.emplace_back();
    for (const EffectPass& pass : technique.passes) {
      // An entry is added for every pass even when linking is skipped. This keeps mPrograms in the
      // technique-by-pass shape that ApplyPass indexes.
      Program& program = programs.emplace_back();
      if (!ok) continue;
      program.name = glCreateProgram();
      // vertexStage and pixelStage are indices into description.stages, and shaders is parallel to
      // that vector.
      glAttachShader(program.name, shaders[static_cast<std::size_t>(pass.vertexStage)]);
      glAttachShader(program.name, shaders[static_cast<std::size_t>(pass.pixelStage)]);
      glLinkProgram(program.name);
      GLint linked = GL_FALSE;
      glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
      const std::string log = InfoLog(program.name, true);
      const std::string where = "technique '" + technique.name + "' pass " + std::to_string(programs.size() - 1);
      if (!log.empty()) messages += where + ":\n" + log;
      // Short-circuit evaluation means Reflect runs only for a program that linked.
      if (!linked || !Reflect(program, messages)) ok = false;
    }
  }
  // Shaders still attached to programs are only marked for deletion. They stay in use until their
  // programs are deleted.
  for (GLuint shader : shaders) glDeleteShader(shader);
  return ok;
}

bool GLEffect::Reflect(Program& program, std::string& messages) {
  const EffectDescription& description = GetDescription();
  GLint active = 0;
  glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &active);
  // Unit 0 is never given to a sampler. This matches ReleasePassBindings, which clears from unit
  // 1.
  GLuint nextUnit = 1;
  for (GLint i = 0; i < active; ++i) {
    char name[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    // The name is cut to 255 characters plus a null, and length excludes the null.
    glGetActiveUniform(program.name, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
    std::string uniform(name, static_cast<std::size_t>(length));
    // Arrays are reported with a "[0]" suffix, so "weights[0]" becomes "weights" to match the
    // parameter. The location below is looked up with the full name, which is the array's first
    // element.
    if (uniform.size() > 3 && uniform.compare(uniform.size() - 3, 3, "[0]") == 0) uniform.resize(uniform.size() - 3);
    const auto found = std::find_if(description.parameters.begin(), description.parameters.end(),
                                    [&](const EffectParameter& p) { return p.name == uniform; });
    if (found == description.parameters.end()) {
      // A uniform with no matching parameter is only a warning and does not fail the build.
      messages += "warning: uniform '" + uniform + "' is not an effect parameter and is never set\n";
      continue;
    }
    const auto parameter = static_cast<uint32_t>(found - description.parameters.begin());
    const GLint location = glGetUniformLocation(program.name, name);
    if (IsSamplerType(type)) {
      // Samplers get consecutive units in the order the program reports them.
      program.samplers.push_back({parameter, location, nextUnit++});
      continue;
    }
    const uint32_t elementBytes = UniformElementBytes(type);
    if (elementBytes == 0) {
      messages += "error: uniform '" + uniform + "' has a type effects cannot set\n";
      return false;
    }
    // Never more elements than the parameter's value holds.
    const auto count = static_cast<GLint>(std::min<uint32_t>(static_cast<uint32_t>(size), found->bytes / elementBytes));
    // For example, a 48-byte parameter bound to a vec4 array of 4 gives min(4, 48 / 16) = 3.
    program.uniforms.push_back({parameter, location, type, count});
  }
  return true;
}

void GLEffect::Upload(const Uniform& uniform) {
  // The parameter's raw bytes are read as floats or ints according to the uniform type. The count
  // capped in Reflect keeps each read within the value. Matrices are sent without transposing, so
  // the stored floats are taken column by column.
  const std::vector<uint8_t>& value = GetValue(uniform.parameter);
  const auto* floats = reinterpret_cast<const GLfloat*>(value.data());
  const auto* ints = reinterpret_cast<const GLint*>(value.data());
  const GLint n = uniform.count;
  const GLint at = uniform.location;
  switch (uniform.type) {
    case GL_FLOAT: glUniform1fv(at, n, floats); break;
    case GL_FLOAT_VEC2: glUniform2fv(at, n, floats); break;
    case GL_FLOAT_VEC3: glUniform3fv(at, n, floats); break;
    case GL_FLOAT_VEC4: glUniform4fv(at, n, floats); break;
    case GL_INT:
    case GL_BOOL: glUniform1iv(at, n, ints); break;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2: glUniform2iv(at, n, ints); break;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3: glUniform3iv(at, n, ints); break;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4: glUniform4iv(at, n, ints); break;
    case GL_FLOAT_MAT2: glUniformMatrix2fv(at, n, GL_FALSE, floats); break;
    case GL_FLOAT_MAT3: glUniformMatrix3fv(at, n, GL_FALSE, floats); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(at, n, GL_FALSE, floats); break;
    case GL_FLOAT_MAT2x3: glUniformMatrix2x3fv(at, n, GL_FALSE, floats); break;
    case GL_FLOAT_MAT3x2: glUniformMatrix3x2fv(at, n, GL_FALSE, floats); break;
    case GL_FLOAT_MAT2x4: glUniformMatrix2x4fv(at, n, GL_FALSE, floats); break;
    case GL_FLOAT_MAT4x2: glUniformMatrix4x2fv(at, n, GL_FALSE, floats); break;
    case GL_FLOAT_MAT3x4: glUniformMatrix3x4fv(at, n, GL_FALSE, floats); break;
    case GL_FLOAT_MAT4x3: glUniformMatrix4x3fv(at, n, GL_FALSE, floats); break;
    default: break;
  }
}

void GLEffect::BindSampler(const SamplerBinding& binding) {
  const EffectParameter& sampler = GetDescription().parameters[binding.parameter];
  const GLenum target = SamplerTarget(sampler.type.type);
  std::shared_ptr<GLImage> image;
  // sampler.texture is an index into mTextures, that is, a parameter index. A negative value means
  // no texture.
  if (sampler.texture >= 0) image = mTextures[static_cast<std::size_t>(sampler.texture)];
  // A stored image with the wrong target is logged once, and the unit is bound to texture 0
  // instead.
  if (image && image->GetTarget() != target) {
    Log(LogOnce, "OpenGL device: sampler '%s' was given a texture of another kind and samples nothing.\n",
        sampler.name.c_str());
    image.reset();
  }
  glActiveTexture(GL_TEXTURE0 + binding.unit);
  glBindTexture(target, image ? image->GetName() : 0);
  glBindSampler(binding.unit, mSamplerObjects[binding.parameter]);
  glUniform1i(binding.location, static_cast<GLint>(binding.unit));
  // Only the highest unit is kept, because units are handed out consecutively from 1.
  mBoundUnits = std::max(mBoundUnits, binding.unit);
}

Result GLEffect::ApplyPass(uint32_t pass) {
  const std::vector<Program>& programs = mPrograms[static_cast<std::size_t>(GetTechnique())];
  const Program& program = programs[pass];
  glUseProgram(program.name);
  for (const Uniform& uniform : program.uniforms) Upload(uniform);
  for (const SamplerBinding& binding : program.samplers) BindSampler(binding);
  // Unit 0 is left active again after the sampler bindings change it.
  glActiveTexture(GL_TEXTURE0);
  // Returns whatever GL error the pass setup raised.
  return TakeGLError();
}

Result GLEffect::StoreTexture(uint32_t parameter, BaseTexture* texture) {
  std::shared_ptr<GLImage> image;
  // The three casts are tried in turn, so a texture of any other type leaves image empty.
  if (auto* plain = dynamic_cast<GLTexture*>(texture)) image = plain->GetImage();
  if (auto* cube = dynamic_cast<GLCubeTexture*>(texture)) image = cube->GetImage();
  if (auto* volume = dynamic_cast<GLVolumeTexture*>(texture)) image = volume->GetImage();
  // A null texture clears the slot. A texture of an unrecognised type returns kInvalidCall and
  // leaves the slot unchanged.
  if (texture && !image) return kInvalidCall;
  // The shared pointer keeps the image alive while it is stored here, even if the texture object
  // is released.
  mTextures[parameter] = std::move(image);
  return kOk;
}

void GLEffect::ReleasePassBindings() {
  // Texture objects are unbound so a released texture is not kept by a unit.
  for (GLuint unit = 1; unit <= mBoundUnits; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_3D, 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glBindSampler(unit, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);
  // Resetting the record means the next release only covers units bound after this call.
  mBoundUnits = 0;
  TakeGLError();
}

}  // namespace Nimbic::gfx
