/*
 * Builds a small shader program, vertex array and buffer once, and Draw uses them to render glyph
 * quads. Draw saves the state it touches in a StateSnapshot, whose destructor writes that state
 * back when Draw returns. In between, Draw uploads the atlas, sets uniforms and fixed states,
 * streams the vertices and draws. If compiling or linking fails, the program stays 0 and every
 * Draw returns at once.
 */
#include "gfx/GLTextProgram.h"

#include <algorithm>
#include <cstddef>

#include "engine/Log.h"

namespace Nimbic::gfx {
namespace {

// Pixels of the target to clip space with the device's upper-left origin.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aTexel;
uniform vec2 uTargetSize;
uniform float uAtlasSize;
out vec2 vTexel;
void main() {
  vTexel = aTexel / uAtlasSize;
  gl_Position = vec4(aPixel.x / uTargetSize.x * 2.0 - 1.0, 1.0 - aPixel.y / uTargetSize.y * 2.0, 0.0, 1.0);
}
)";

// Output alpha is the colour's alpha scaled by the atlas coverage in red, so uncovered texels add
// nothing.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vTexel;
uniform sampler2D uAtlas;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(uColor.rgb, uColor.a * texture(uAtlas, vTexel).r);
}
)";

// Returns 0 after logging when compilation fails. At most 511 characters of the log are read, so
// the zeroed buffer stays terminated.
GLuint Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    Log(LogOnce, "OpenGL device: the text shader does not compile: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The states the text drawing changes, read before and written back after.
class StateSnapshot {
 public:
  StateSnapshot() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &mProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &mVertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &mArrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &mActiveTexture);
    // Texture and sampler bindings are per unit, so switching to unit 0 first saves the bindings
    // of the unit that Draw rebinds.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &mTexture);
    glGetIntegerv(GL_SAMPLER_BINDING, &mSampler);
    glGetIntegerv(GL_BLEND_SRC_RGB, &mBlend[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &mBlend[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &mBlend[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &mBlend[3]);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &mEquation[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &mEquation[1]);
    glGetIntegerv(GL_POLYGON_MODE, mPolygonMode);
    glGetIntegerv(GL_SCISSOR_BOX, mScissorBox);
    glGetBooleanv(GL_COLOR_WRITEMASK, mColorMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mDepthMask);
    mBlendEnabled = glIsEnabled(GL_BLEND);
    mDepthEnabled = glIsEnabled(GL_DEPTH_TEST);
    mCullEnabled = glIsEnabled(GL_CULL_FACE);
    mScissorEnabled = glIsEnabled(GL_SCISSOR_TEST);
    mStencilEnabled = glIsEnabled(GL_STENCIL_TEST);
  }
  ~StateSnapshot() {
    glUseProgram(static_cast<GLuint>(mProgram));
    glBindVertexArray(static_cast<GLuint>(mVertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(mArrayBuffer));
    // Texture and sampler are restored before the active unit, so they land on unit 0, which is
    // the unit Draw leaves active.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(mTexture));
    glBindSampler(0, static_cast<GLuint>(mSampler));
    glActiveTexture(static_cast<GLenum>(mActiveTexture));
    glBlendFuncSeparate(static_cast<GLenum>(mBlend[0]), static_cast<GLenum>(mBlend[1]),
                        static_cast<GLenum>(mBlend[2]), static_cast<GLenum>(mBlend[3]));
    glBlendEquationSeparate(static_cast<GLenum>(mEquation[0]), static_cast<GLenum>(mEquation[1]));
    // Both faces get the first saved polygon mode.
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(mPolygonMode[0]));
    glScissor(mScissorBox[0], mScissorBox[1], mScissorBox[2], mScissorBox[3]);
    glColorMask(mColorMask[0], mColorMask[1], mColorMask[2], mColorMask[3]);
    glDepthMask(mDepthMask);
    Restore(GL_BLEND, mBlendEnabled);
    Restore(GL_DEPTH_TEST, mDepthEnabled);
    Restore(GL_CULL_FACE, mCullEnabled);
    Restore(GL_SCISSOR_TEST, mScissorEnabled);
    Restore(GL_STENCIL_TEST, mStencilEnabled);
  }

 private:
  static void Restore(GLenum capability, GLboolean enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
  }

  GLint mProgram = 0, mVertexArray = 0, mArrayBuffer = 0, mActiveTexture = 0, mTexture = 0, mSampler = 0;
  GLint mBlend[4] = {}, mEquation[2] = {}, mPolygonMode[2] = {}, mScissorBox[4] = {};
  GLboolean mColorMask[4] = {}, mDepthMask = GL_TRUE;
  GLboolean mBlendEnabled = GL_FALSE, mDepthEnabled = GL_FALSE, mCullEnabled = GL_FALSE;
  GLboolean mScissorEnabled = GL_FALSE, mStencilEnabled = GL_FALSE;
};

}  // namespace

// The shaders are deleted once linking has been tried, because the program keeps what it linked.
// On failure, the vertex array and buffer are never created and the uniform locations stay -1.
GLTextProgram::GLTextProgram() {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (vertex && fragment) {
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vertex);
    glAttachShader(mProgram, fragment);
    glLinkProgram(mProgram);
    GLint linked = GL_FALSE;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &linked);
    if (!linked) {
      Log(LogOnce, "OpenGL device: the text shader does not link.\n");
      glDeleteProgram(mProgram);
      mProgram = 0;
    }
  }
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  if (!mProgram) return;
  mTargetSizeLocation = glGetUniformLocation(mProgram, "uTargetSize");
  mAtlasSizeLocation = glGetUniformLocation(mProgram, "uAtlasSize");
  mColorLocation = glGetUniformLocation(mProgram, "uColor");
  mAtlasLocation = glGetUniformLocation(mProgram, "uAtlas");

  // The caller's vertex array and array buffer bindings are saved and put back, since setting up
  // this vertex array needs its own bound.
  GLint vertexArray = 0, arrayBuffer = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glGenVertexArrays(1, &mVertexArray);
  glGenBuffers(1, &mBuffer);
  glBindVertexArray(mVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
  // Attribute 0 is the pixel at the start of each vertex and attribute 1 is the texel at u, both
  // with a stride of one vertex. The vertex array records mBuffer as their source.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<const void*>(offsetof(TextVertex, u)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glBindVertexArray(static_cast<GLuint>(vertexArray));
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
}

GLTextProgram::~GLTextProgram() {
  if (mBuffer) glDeleteBuffers(1, &mBuffer);
  if (mVertexArray) glDeleteVertexArrays(1, &mVertexArray);
  if (mProgram) glDeleteProgram(mProgram);
}

void GLTextProgram::Draw(GlyphAtlas& atlas, const std::vector<TextVertex>& vertices, uint32_t color,
                         const TextRect* clip, int32_t targetWidth, int32_t targetHeight) {
  // A failed program, no vertices or an empty target means nothing is drawn and no state is
  // touched.
  if (!mProgram || vertices.empty() || targetWidth <= 0 || targetHeight <= 0) return;
  // The snapshot lives to the end of Draw, so its destructor runs after glDrawArrays and puts the
  // caller's state back.
  const StateSnapshot snapshot;
  const GLuint texture = atlas.Upload();
  glUseProgram(mProgram);
  // On an 800x600 target, pixel (0, 0) lands at clip (-1, 1) and pixel (800, 600) at (1, -1).
  glUniform2f(mTargetSizeLocation, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
  glUniform1f(mAtlasSizeLocation, static_cast<float>(atlas.GetSize()));
  // The colour is ARGB: 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128 / 255, about 0.5.
  glUniform4f(mColorLocation, static_cast<float>((color >> 16) & 0xFF) / 255.0f,
              static_cast<float>((color >> 8) & 0xFF) / 255.0f, static_cast<float>(color & 0xFF) / 255.0f,
              static_cast<float>((color >> 24) & 0xFF) / 255.0f);
  // The sampler reads unit 0, where the atlas is bound next. Unbinding any sampler object there
  // lets the texture's own parameters apply.
  glUniform1i(mAtlasLocation, 0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(0, 0);
  glEnable(GL_BLEND);
  // Colour blends by source alpha, while alpha is added at full weight over the remaining
  // destination alpha.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (clip) {
    // Rows of the target run top-down from window row 0, so the box needs no flip.
    glEnable(GL_SCISSOR_TEST);
    // A box whose right edge lies left of its left edge, such as left 10 and right 5, gets width 0
    // instead of a negative size.
    glScissor(clip->left, clip->top, std::max(0, clip->right - clip->left), std::max(0, clip->bottom - clip->top));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(mVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
  // The store is re-specified on each draw at the exact size of this batch.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TextVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace Nimbic::gfx
