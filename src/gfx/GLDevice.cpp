/*
 * Implements the device on an OpenGL 3.3 core context: Direct3D-style calls record targets,
 * streams, declaration and render states, and each draw or clear turns the recorded colour and
 * depth slots into a framebuffer from a cache keyed by image and level, then binds vertex
 * attributes from the declaration. Frames are drawn into a back-buffer renderbuffer; Present
 * copies it to a kept presented image and flips it onto the window. The Forget methods clear
 * bindings and cached framebuffers that name a given object. Every GL call needs the context
 * current, as CreateDevice leaves it.
 */
#include "gfx/GLDevice.h"

#include <algorithm>

#include "engine/Log.h"
#include "gfx/AttributeLocations.h"
#include "gfx/EffectParser.h"
#include "gfx/EffectStates.h"
#include "gfx/GLCubeTexture.h"
#include "gfx/GLEffect.h"
#include "gfx/GLFont.h"
#include "gfx/GLVolumeTexture.h"

namespace Nimbic::gfx {
namespace {

// GL_POINTS is 0, the value of GL_NONE, so an unknown type is told apart by the flag.
GLenum PrimitiveMode(uint32_t type, bool& known) {
  known = true;
  switch (type) {
    case PrimitivePointList: return GL_POINTS;
    case PrimitiveLineList: return GL_LINES;
    case PrimitiveLineStrip: return GL_LINE_STRIP;
    case PrimitiveTriangleList: return GL_TRIANGLES;
    case PrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveTriangleFan: return GL_TRIANGLE_FAN;
    default: known = false; return GL_NONE;
  }
}

// Vertices read for a primitive count: lists multiply, a line strip adds one, and strips and fans
// add two, so 4 triangle-strip primitives read 6 vertices and 4 triangle-list ones read 12.
GLsizei VertexCount(uint32_t type, uint32_t primitives) {
  switch (type) {
    case PrimitivePointList: return static_cast<GLsizei>(primitives);
    case PrimitiveLineList: return static_cast<GLsizei>(primitives * 2);
    case PrimitiveLineStrip: return static_cast<GLsizei>(primitives + 1);
    case PrimitiveTriangleList: return static_cast<GLsizei>(primitives * 3);
    default: return static_cast<GLsizei>(primitives + 2);
  }
}

struct AttributeFormat {
  GLint size;
  GLenum type;
  GLboolean normalized;
};

// A size of 0 marks a type with no GL equivalent; CreateVertexDeclaration refuses such elements.
AttributeFormat AttributeFormatOf(uint32_t type) {
  switch (type) {
    case DeclFloat1: return {1, GL_FLOAT, GL_FALSE};
    case DeclFloat2: return {2, GL_FLOAT, GL_FALSE};
    case DeclFloat3: return {3, GL_FLOAT, GL_FALSE};
    case DeclFloat4: return {4, GL_FLOAT, GL_FALSE};
    // GL_BGRA as the size reads the four bytes in blue, green, red, alpha order, so a packed ARGB
    // colour stored little-endian arrives as red, green, blue, alpha, each normalised to 0..1.
    case DeclColor: return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
    case DeclUByte4: return {4, GL_UNSIGNED_BYTE, GL_FALSE};
    case DeclShort2: return {2, GL_SHORT, GL_FALSE};
    case DeclShort4: return {4, GL_SHORT, GL_FALSE};
    case DeclUByte4N: return {4, GL_UNSIGNED_BYTE, GL_TRUE};
    case DeclShort2N: return {2, GL_SHORT, GL_TRUE};
    case DeclShort4N: return {4, GL_SHORT, GL_TRUE};
    case DeclUShort2N: return {2, GL_UNSIGNED_SHORT, GL_TRUE};
    case DeclUShort4N: return {4, GL_UNSIGNED_SHORT, GL_TRUE};
    // GL accepts the packed 2-10-10-10 types only with 4 components.
    case DeclUDec3: return {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE};
    case DeclDec3N: return {4, GL_INT_2_10_10_10_REV, GL_TRUE};
    case DeclFloat16x2: return {2, GL_HALF_FLOAT, GL_FALSE};
    case DeclFloat16x4: return {4, GL_HALF_FLOAT, GL_FALSE};
    default: return {0, GL_NONE, GL_FALSE};
  }
}

}  // namespace

GLDevice::GLDevice(SDL_Window* window, SDL_GLContext context, const PresentParameters& parameters)
    : mWindow(window), mContext(context), mParameters(parameters) {
  mHasDebugGroups = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_KHR_debug");
  // Clip control puts the window origin at the upper left and depth in 0..1, as Direct3D has them.
  if (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control")) {
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  } else {
    Log(LogOnce, "OpenGL has no clip control: depth keeps the -1..1 range and images are upside down.\n");
  }
  // A core profile draws nothing without a bound vertex array object; this one stays bound for the
  // device's life and ApplyVertexState rewrites its attributes.
  glGenVertexArrays(1, &mVertexArray);
  glBindVertexArray(mVertexArray);
  // Direct3D's default states: depth test with less-or-equal, clockwise front faces, back faces culled.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Point sprites take their size from the vertex shader, as Direct3D's do.
  glEnable(GL_PROGRAM_POINT_SIZE);
  // Pictures are drawn with Direct3D's top row at GL's y = 0, so a sprite's texture coordinates
  // must start at GL's lower left to start at the picture's top left.
  glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
  // The back buffer must exist before the first draw, since slot 0 of mTargets is filled from it.
  CreateBackBuffer();
  // Immediate presentation turns vsync off; any other interval waits for one vertical blank.
  SDL_GL_SetSwapInterval(parameters.presentationInterval == kPresentIntervalImmediate ? 0 : 1);
  TakeGLError();
}

GLDevice::~GLDevice() {
  // Every GL object is released while the context still exists; the context itself is deleted
  // last.
  for (Attachment& target : mTargets) target = Attachment();
  mBackColor.reset();
  mBackDepth.reset();
  mPresented.reset();
  mTextProgram.reset();
  for (auto& [key, framebuffer] : mFramebuffers) glDeleteFramebuffers(1, &framebuffer.name);
  mFramebuffers.clear();
  glDeleteVertexArrays(1, &mVertexArray);
  SDL_GL_DeleteContext(mContext);
}

// Compressed formats cannot back a renderbuffer and an unknown format has no GL equivalent; both
// give null.
std::shared_ptr<GLImage> GLDevice::CreateRenderbuffer(uint32_t width, uint32_t height, uint32_t format) {
  GLFormat info;
  if (!FindGLFormat(format, info) || info.bytesPerBlock) return nullptr;
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  glRenderbufferStorage(GL_RENDERBUFFER, info.internalFormat, static_cast<GLsizei>(width),
                        static_cast<GLsizei>(height));
  return std::make_shared<GLImage>(*this, GL_RENDERBUFFER, name, width, height, format, info);
}

// Sizes of 0 become 1 so no renderbuffer is empty. mPresented has the back buffer's size and
// format because Present blits between them pixel for pixel.
Result GLDevice::CreateBackBuffer() {
  const uint32_t width = std::max(1u, mParameters.backBufferWidth);
  const uint32_t height = std::max(1u, mParameters.backBufferHeight);
  mBackColor = CreateRenderbuffer(width, height, FormatA8R8G8B8);
  mBackDepth = mParameters.enableAutoDepthStencil
                   ? CreateRenderbuffer(width, height, mParameters.autoDepthStencilFormat)
                   : nullptr;
  mPresented = CreateRenderbuffer(width, height, FormatA8R8G8B8);
  // A fresh presented image holds nothing yet, so ReadPresentedFrame reports kNotAvailable until
  // the next Present.
  mHasPresented = false;
  // Every slot is reset, so targets set before a Reset are dropped; slot 0 gets the back colour
  // and the slot past the colour slots holds depth.
  for (Attachment& target : mTargets) target = Attachment();
  mTargets[0].image = mBackColor;
  mTargets[kColorSlots].image = mBackDepth;
  SetViewport(width, height);
  return TakeGLError();
}

// The viewport is cached because Clear scissors to it and DrawTextQuads lays text out in its size.
void GLDevice::SetViewport(uint32_t width, uint32_t height) {
  mViewport[0] = 0;
  mViewport[1] = 0;
  mViewport[2] = static_cast<GLint>(width);
  mViewport[3] = static_cast<GLint>(height);
  glViewport(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
}

// Erases each cached framebuffer that has image in any slot, comparing the raw pointers stored in
// the key, and deletes its GL name, so a later image at the same address cannot match a stale
// entry.
void GLDevice::ForgetImage(const GLImage* image) {
  for (auto it = mFramebuffers.begin(); it != mFramebuffers.end();) {
    const bool uses = std::any_of(it->first.begin(), it->first.end(),
                                  [image](const auto& slot) { return slot.first == image; });
    if (uses) {
      glDeleteFramebuffers(1, &it->second.name);
      it = mFramebuffers.erase(it);
    } else {
      ++it;
    }
  }
}

// Empties every stream slot holding the buffer, so a later draw does not use it.
void GLDevice::Forget(const GLVertexBuffer* buffer) {
  for (Stream& stream : mStreams) {
    if (stream.buffer == buffer) stream = Stream();
  }
}

void GLDevice::Forget(const GLIndexBuffer* buffer) {
  if (mIndices == buffer) mIndices = nullptr;
}

void GLDevice::Forget(const GLVertexDeclaration* declaration) {
  if (mDeclaration == declaration) mDeclaration = nullptr;
}

// Always kOk: nothing here tracks a lost device.
Result GLDevice::TestCooperativeLevel() { return kOk; }

// A zero size is refused before anything changes; otherwise every binding and the scene flag are
// dropped and the back colour, depth and presented images are made anew at the new size.
Result GLDevice::Reset(const PresentParameters& parameters) {
  if (parameters.backBufferWidth == 0 || parameters.backBufferHeight == 0) return kInvalidCall;
  mParameters = parameters;
  mInScene = false;
  mDeclaration = nullptr;
  mIndices = nullptr;
  mStreams = {};
  SDL_GL_SetSwapInterval(parameters.presentationInterval == kPresentIntervalImmediate ? 0 : 1);
  return CreateBackBuffer();
}

// Scenes only track a flag; a nested BeginScene, or an EndScene without a begin, gives
// kInvalidCall, and draws do not check it.
Result GLDevice::BeginScene() {
  if (mInScene) return kInvalidCall;
  mInScene = true;
  return kOk;
}

Result GLDevice::EndScene() {
  if (!mInScene) return kInvalidCall;
  mInScene = false;
  return kOk;
}

// Keys hold image pointer and mip level per slot, so the same images at another level get their
// own framebuffer. A newly made framebuffer is left bound, and an incomplete one is cached too,
// with complete false, so the same combination fails without rebuilding.
const GLDevice::Framebuffer& GLDevice::FindFramebuffer(const std::array<Attachment, kColorSlots + 1>& attachments) {
  FramebufferKey key;
  for (std::size_t i = 0; i < attachments.size(); ++i) key[i] = {attachments[i].image.get(), attachments[i].level};
  auto found = mFramebuffers.find(key);
  if (found != mFramebuffers.end()) return found->second;

  Framebuffer framebuffer;
  glGenFramebuffers(1, &framebuffer.name);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.name);
  GLenum drawBuffers[kColorSlots];
  for (uint32_t i = 0; i <= kColorSlots; ++i) {
    const Attachment& attachment = attachments[i];
    GLenum point = GL_COLOR_ATTACHMENT0 + i;
    // The last slot is the depth attachment; with no depth image the loop ends, as no colour slot
    // follows it.
    if (i == kColorSlots) {
      if (!attachment.image) break;
      point = attachment.image->GetInfo().stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    } else {
      // Empty colour slots still take a GL_NONE draw buffer, so slot i keeps receiving fragment
      // output i.
      drawBuffers[i] = attachment.image ? point : GL_NONE;
    }
    if (!attachment.image) continue;
    if (attachment.image->GetTarget() == GL_RENDERBUFFER) {
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, attachment.image->GetName());
    } else {
      glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, attachment.image->GetName(), attachment.level);
    }
  }
  glDrawBuffers(kColorSlots, drawBuffers);
  glReadBuffer(attachments[0].image ? GL_COLOR_ATTACHMENT0 : GL_NONE);
  framebuffer.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // std::map keeps references valid across later insertions, so the returned framebuffer stays
  // usable until ForgetImage or the destructor erases it.
  return mFramebuffers.emplace(key, framebuffer).first->second;
}

Result GLDevice::BindTargets() {
  const Framebuffer& framebuffer = FindFramebuffer(mTargets);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.name);
  // An incomplete framebuffer is still bound and is reported as the GL error code
  // GL_INVALID_FRAMEBUFFER_OPERATION.
  return framebuffer.complete ? kOk : static_cast<Result>(GL_INVALID_FRAMEBUFFER_OPERATION);
}

// Copies the back buffer into mPresented first, so ReadPresentedFrame returns the last shown
// frame, then blits it to the window.
Result GLDevice::Present() {
  if (!mBackColor || !mPresented) return kInvalidCall;
  const auto width = static_cast<GLint>(mBackColor->GetWidth());
  const auto height = static_cast<GLint>(mBackColor->GetHeight());
  std::array<Attachment, kColorSlots + 1> back{}, presented{};
  back[0].image = mBackColor;
  presented[0].image = mPresented;
  const GLuint backName = FindFramebuffer(back).name;
  const GLuint presentedName = FindFramebuffer(presented).name;
  // The scissor test also clips blits, so it is turned off before copying.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backName);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, presentedName);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  mHasPresented = true;

  // The window's rows run bottom-up; ours top-down.
  int drawableWidth = width, drawableHeight = height;
  if (mWindow) SDL_GL_GetDrawableSize(mWindow, &drawableWidth, &drawableHeight);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Destination rows run from drawableHeight down to 0, turning the picture upside down; a
  // drawable of another size is stretched with linear filtering, so an 800x600 back buffer into a
  // 1600x1200 drawable uses GL_LINEAR.
  glBlitFramebuffer(0, 0, width, height, 0, drawableHeight, drawableWidth, 0, GL_COLOR_BUFFER_BIT,
                    drawableWidth == width && drawableHeight == height ? GL_NEAREST : GL_LINEAR);
  // The error is taken before the swap so the result covers this frame's copies; BindTargets then
  // restores the device targets, since the blits left the default framebuffer bound.
  const Result result = TakeGLError();
  if (mWindow) SDL_GL_SwapWindow(mWindow);
  BindTargets();
  return result;
}

// Always wraps the back buffer's colour image at level 0, whatever SetRenderTarget has put in slot
// 0.
Result GLDevice::GetRenderTarget(uint32_t index, std::unique_ptr<Surface>& surface) {
  if (index != 0 || !mBackColor) return kInvalidCall;
  surface = std::make_unique<GLSurface>(mBackColor, 0);
  return kOk;
}

Result GLDevice::GetDepthStencilSurface(std::unique_ptr<Surface>& surface) {
  if (!mBackDepth) return kNotAvailable;
  surface = std::make_unique<GLSurface>(mBackDepth, 0);
  return kOk;
}

// Slot 0 can be replaced but never emptied, and depth images are refused as colour targets; a new
// slot 0 sets the viewport to the surface's size, other slots leave it.
Result GLDevice::SetRenderTarget(uint32_t index, Surface* surface) {
  if (index >= kColorSlots || (index == 0 && !surface)) return kInvalidCall;
  if (!surface) {
    mTargets[index] = Attachment();
    return kOk;
  }
  auto* glSurface = dynamic_cast<GLSurface*>(surface);
  if (!glSurface || glSurface->GetImage()->GetInfo().depth) return kInvalidCall;
  mTargets[index] = {glSurface->GetImage(), glSurface->GetLevel()};
  if (index == 0) SetViewport(glSurface->GetWidth(), glSurface->GetHeight());
  return kOk;
}

// Null detaches depth; a colour image is refused, and the viewport is never changed.
Result GLDevice::SetDepthStencilSurface(Surface* surface) {
  if (!surface) {
    mTargets[kColorSlots] = Attachment();
    return kOk;
  }
  auto* glSurface = dynamic_cast<GLSurface*>(surface);
  if (!glSurface || !glSurface->GetImage()->GetInfo().depth) return kInvalidCall;
  mTargets[kColorSlots] = {glSurface->GetImage(), glSurface->GetLevel()};
  return kOk;
}

// Usage flags other than render target and the final pool argument are ignored; compressed render
// targets and depth formats are refused.
Result GLDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                               uint32_t, std::unique_ptr<Texture>& texture) {
  GLFormat info;
  if (width == 0 || height == 0 || !FindGLFormat(format, info) || info.depth) return kInvalidCall;
  if ((usage & UsageRenderTarget) && info.bytesPerBlock) return kInvalidCall;
  uint32_t fullChain = 1;
  while ((std::max(width, height) >> fullChain) > 0) ++fullChain;
  levels = levels == 0 ? fullChain : std::min(levels, fullChain);

  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  for (uint32_t level = 0; level < levels; ++level) {
    const auto w = static_cast<GLsizei>(std::max(1u, width >> level));
    const auto h = static_cast<GLsizei>(std::max(1u, height >> level));
    if (info.bytesPerBlock) {
      // Compressed levels are defined with zero bytes of the exact level size, since
      // glCompressedTexImage2D takes the image size with its data.
      const std::vector<uint8_t> zeros(LevelSize(info, static_cast<uint32_t>(w), static_cast<uint32_t>(h)));
      glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), info.internalFormat, w, h, 0,
                             static_cast<GLsizei>(zeros.size()), zeros.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(info.internalFormat), w, h, 0,
                   info.format, info.type, nullptr);
    }
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  // MAX_LEVEL ends at the last defined level, so a texture with fewer levels than the full chain
  // is still complete for mipmapped sampling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, info.swizzle);
  auto image = std::make_shared<GLImage>(*this, GL_TEXTURE_2D, name, width, height, format, info);
  // On a GL error texture is left as it was.
  const Result result = TakeGLError();
  if (Failed(result)) return result;
  texture = std::make_unique<GLTexture>(std::move(image), levels);
  return kOk;
}

// levels is in and out: 0 or too many becomes the count actually made, which callers pass on. The
// full chain follows the largest of the three sizes; cube maps pass depth 1.
std::shared_ptr<GLImage> GLDevice::CreateTextureImage(GLenum target, uint32_t width, uint32_t height, uint32_t depth,
                                                      uint32_t& levels, uint32_t format) {
  GLFormat info;
  if (width == 0 || height == 0 || depth == 0 || !FindGLFormat(format, info) || info.depth) return nullptr;
  // Compressed volume textures are refused: only the 2D cube faces are given compressed levels
  // here.
  if (target == GL_TEXTURE_3D && info.bytesPerBlock) return nullptr;
  uint32_t fullChain = 1;
  while ((std::max({width, height, depth}) >> fullChain) > 0) ++fullChain;
  levels = levels == 0 ? fullChain : std::min(levels, fullChain);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(target, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (uint32_t level = 0; level < levels; ++level) {
    const uint32_t w = std::max(1u, width >> level), h = std::max(1u, height >> level);
    const auto d = static_cast<GLsizei>(std::max(1u, depth >> level));
    const auto glLevel = static_cast<GLint>(level);
    const auto internal = static_cast<GLint>(info.internalFormat);
    if (target == GL_TEXTURE_3D) {
      glTexImage3D(target, glLevel, internal, static_cast<GLsizei>(w), static_cast<GLsizei>(h), d, 0, info.format,
                   info.type, nullptr);
      continue;
    }
    // The loop defines all six faces at every level, walking the consecutive face enums from +X to
    // -Z.
    for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face) {
      if (info.bytesPerBlock) {
        const std::vector<uint8_t> zeros(LevelSize(info, w, h));
        glCompressedTexImage2D(face, glLevel, info.internalFormat, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                               static_cast<GLsizei>(zeros.size()), zeros.data());
      } else {
        glTexImage2D(face, glLevel, internal, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, info.format,
                     info.type, nullptr);
      }
    }
  }
  glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, info.swizzle);
  return std::make_shared<GLImage>(*this, target, name, width, height, format, info);
}

// Cube render targets are refused; levels, updated by CreateTextureImage, is handed to the
// texture.
Result GLDevice::CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, uint32_t format, uint32_t,
                                   std::unique_ptr<CubeTexture>& texture) {
  if (usage & UsageRenderTarget) return kInvalidCall;
  auto image = CreateTextureImage(GL_TEXTURE_CUBE_MAP, edgeLength, edgeLength, 1, levels, format);
  const Result result = TakeGLError();
  // A null image without a GL error is a bad argument, reported as kInvalidCall.
  if (!image || Failed(result)) return Failed(result) ? result : kInvalidCall;
  texture = std::make_unique<GLCubeTexture>(std::move(image), levels);
  return kOk;
}

Result GLDevice::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
                                     uint32_t format, uint32_t, std::unique_ptr<VolumeTexture>& texture) {
  if (usage & UsageRenderTarget) return kInvalidCall;
  auto image = CreateTextureImage(GL_TEXTURE_3D, width, height, depth, levels, format);
  const Result result = TakeGLError();
  if (!image || Failed(result)) return Failed(result) ? result : kInvalidCall;
  texture = std::make_unique<GLVolumeTexture>(std::move(image), depth, levels);
  return kOk;
}

// The effect data is parsed as size bytes of text; null data or a parse failure gives kFail with
// the parser's messages.
Result GLDevice::CreateEffect(const void* data, std::size_t size, std::unique_ptr<Effect>& effect,
                              std::string& messages) {
  EffectDescription description;
  if (!data || !ParseEffect(std::string_view(static_cast<const char*>(data), size), description, messages)) {
    return kFail;
  }
  return GLEffect::Create(*this, std::move(description), effect, messages);
}

namespace {

// Tables are indexed by the value's distance from the enum's first member, so their order must
// follow the enum; values out of range fall back to LEQUAL, ONE and ADD.
GLenum CompareFunctionOf(uint32_t value) {
  static const GLenum kFunctions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                      GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return value >= CompareNever && value <= CompareAlways ? kFunctions[value - CompareNever] : GL_LEQUAL;
}

GLenum BlendFactorOf(uint32_t value) {
  static const GLenum kFactors[] = {GL_ZERO,      GL_ONE,           GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                    GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
  return value >= BlendZero && value <= BlendInvDestColor ? kFactors[value - BlendZero] : GL_ONE;
}

GLenum BlendEquationOf(uint32_t value) {
  static const GLenum kEquations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
  return value >= BlendOpAdd && value <= BlendOpMax ? kEquations[value - BlendOpAdd] : GL_FUNC_ADD;
}

}  // namespace

// A state never set, or refused by SetRenderState, reports DefaultRenderState's value.
Result GLDevice::GetRenderState(uint32_t state, uint32_t& value) {
  const auto found = mRenderStates.find(state);
  value = found == mRenderStates.end() ? DefaultRenderState(state) : found->second;
  return kOk;
}

// The value is stored before it is applied so the blend pair can read both halves back.
Result GLDevice::SetRenderState(uint32_t state, uint32_t value) {
  mRenderStates[state] = value;
  uint32_t source = 0, destination = 0;
  switch (state) {
    case RenderStateZEnable: value ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); break;
    case RenderStateZWriteEnable: glDepthMask(value ? GL_TRUE : GL_FALSE); break;
    case RenderStateZFunc: glDepthFunc(CompareFunctionOf(value)); break;
    case RenderStateAlphaBlendEnable: value ? glEnable(GL_BLEND) : glDisable(GL_BLEND); break;
    case RenderStateBlendOp: glBlendEquation(BlendEquationOf(value)); break;
    // glBlendFunc takes both factors at once, so setting either reads the other from the stored
    // states or its default.
    case RenderStateSrcBlend:
    case RenderStateDestBlend:
      GetRenderState(RenderStateSrcBlend, source);
      GetRenderState(RenderStateDestBlend, destination);
      glBlendFunc(BlendFactorOf(source), BlendFactorOf(destination));
      break;
    case RenderStateColorWriteEnable:
      // Bits 1, 2, 4 and 8 enable red, green, blue and alpha writes.
      glColorMask(value & 1 ? GL_TRUE : GL_FALSE, value & 2 ? GL_TRUE : GL_FALSE, value & 4 ? GL_TRUE : GL_FALSE,
                  value & 8 ? GL_TRUE : GL_FALSE);
      break;
    case RenderStateFillMode:
      glPolygonMode(GL_FRONT_AND_BACK, value == FillPoint ? GL_POINT : value == FillWireframe ? GL_LINE : GL_FILL);
      break;
    case RenderStateCullMode:
      // Front faces are the clockwise ones, so culling counter-clockwise faces culls the back.
      if (value == CullNone) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        // The constructor made clockwise faces the front ones, so CullClockwise culls GL_FRONT and
        // any other mode culls GL_BACK.
        glCullFace(value == CullClockwise ? GL_FRONT : GL_BACK);
      }
      break;
    // Unsupported states are erased again so GetRenderState keeps returning the default.
    default: mRenderStates.erase(state); return kInvalidCall;
  }
  return TakeGLError();
}

// Only depth formats are accepted; the multisample and discard arguments are ignored.
Result GLDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t, uint32_t,
                                           bool, std::unique_ptr<Surface>& surface) {
  GLFormat info;
  if (width == 0 || height == 0 || !FindGLFormat(format, info) || !info.depth) return kInvalidCall;
  auto image = CreateRenderbuffer(width, height, format);
  const Result result = TakeGLError();
  if (!image || Failed(result)) return Failed(result) ? result : kInvalidCall;
  surface = std::make_unique<GLSurface>(std::move(image), 0);
  return kOk;
}

// Usage and pool are ignored; on a GL error the new buffer is discarded and buffer left as it was.
Result GLDevice::CreateVertexBuffer(uint32_t length, uint32_t, uint32_t, std::unique_ptr<VertexBuffer>& buffer) {
  if (length == 0) return kInvalidCall;
  auto created = std::make_unique<GLVertexBuffer>(*this, length);
  const Result result = TakeGLError();
  if (Failed(result)) return result;
  buffer = std::move(created);
  return kOk;
}

Result GLDevice::CreateIndexBuffer(uint32_t length, uint32_t, uint32_t format, uint32_t,
                                   std::unique_ptr<IndexBuffer>& buffer) {
  if (length == 0 || (format != FormatIndex16 && format != FormatIndex32)) return kInvalidCall;
  auto created = std::make_unique<GLIndexBuffer>(*this, length, format);
  const Result result = TakeGLError();
  if (Failed(result)) return result;
  buffer = std::move(created);
  return kOk;
}

Result GLDevice::CreateVertexDeclaration(const std::vector<VertexElement>& elements,
                                         std::unique_ptr<VertexDeclaration>& declaration) {
  // Every element is checked before anything is made: an unknown type, or a stream beyond the
  // stream slots, refuses the whole declaration.
  for (const VertexElement& element : elements) {
    if (AttributeFormatOf(element.type).size == 0 || element.stream >= mStreams.size()) return kInvalidCall;
  }
  declaration = std::make_unique<GLVertexDeclaration>(*this, elements);
  return kOk;
}

Result GLDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) {
  const Attachment& depth = mTargets[kColorSlots];
  // Depth or stencil clears need a depth image bound, and stencil clears a format that has
  // stencil.
  if ((flags & (ClearZBuffer | ClearStencil)) && !depth.image) return kInvalidCall;
  if ((flags & ClearStencil) && !depth.image->GetInfo().stencil) return kInvalidCall;
  Result result = BindTargets();
  if (Failed(result)) return result;

  // Direct3D clears ignore the write masks but keep to the viewport.
  GLboolean colorMask[4], depthMask;
  GLint stencilMask, scissorBox[4];
  // The write masks and scissor are saved, forced so the clear reaches every channel inside the
  // viewport, and restored afterwards, leaving the caller's states unchanged.
  glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
  glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
  const GLboolean scissorEnabled = glIsEnabled(GL_SCISSOR_TEST);

  GLbitfield mask = 0;
  if (flags & ClearTarget) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Colour is packed ARGB: 0x80FF0000 clears to red 1.0, green 0, blue 0 and alpha 128/255,
    // about 0.5.
    glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>((color >> 24) & 0xFF) / 255.0f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & ClearZBuffer) {
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & ClearStencil) {
    glStencilMask(0xFF);
    glClearStencil(static_cast<GLint>(stencil & 0xFF));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
  // With no flags the mask is 0 and glClear changes nothing.
  glClear(mask);

  glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
  glDepthMask(depthMask);
  glStencilMask(static_cast<GLuint>(stencilMask));
  glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
  if (!scissorEnabled) glDisable(GL_SCISSOR_TEST);
  result = TakeGLError();
  return result;
}

// Null unbinds; an object that is not a GL declaration is refused.
Result GLDevice::SetVertexDeclaration(VertexDeclaration* declaration) {
  auto* glDeclaration = dynamic_cast<GLVertexDeclaration*>(declaration);
  if (declaration && !glDeclaration) return kInvalidCall;
  mDeclaration = glDeclaration;
  return kOk;
}

Result GLDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
  auto* glBuffer = dynamic_cast<GLVertexBuffer*>(buffer);
  if (stream >= mStreams.size() || (buffer && !glBuffer)) return kInvalidCall;
  // Only recorded; ApplyVertexState reads the buffer, offset and stride at each draw.
  mStreams[stream] = {glBuffer, offset, stride};
  return kOk;
}

Result GLDevice::SetIndices(IndexBuffer* buffer) {
  auto* glBuffer = dynamic_cast<GLIndexBuffer*>(buffer);
  if (buffer && !glBuffer) return kInvalidCall;
  mIndices = glBuffer;
  return kOk;
}

// Runs at each draw: binds each element's stream buffer and points its attribute location at
// stream offset plus element offset, with the stream's stride. Elements whose usage has no
// location are logged once and skipped; an element on an empty stream fails the draw.
Result GLDevice::ApplyVertexState() {
  if (!mDeclaration) return kInvalidCall;
  bool used[kAttributeLocations] = {};
  for (const VertexElement& element : mDeclaration->GetElements()) {
    const int location = AttributeLocation(element.usage, element.usageIndex);
    if (location < 0) {
      Log(LogOnce, "OpenGL device: vertex usage %u index %u has no attribute location and is not drawn.\n",
          element.usage, element.usageIndex);
      continue;
    }
    const Stream& stream = mStreams[element.stream];
    if (!stream.buffer) return kInvalidCall;
    const AttributeFormat format = AttributeFormatOf(element.type);
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer->GetName());
    glVertexAttribPointer(static_cast<GLuint>(location), format.size, format.type, format.normalized,
                          static_cast<GLsizei>(stream.stride),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(stream.offset + element.offset)));
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    used[location] = true;
  }
  // Locations this declaration does not use are disabled, so arrays left enabled by an earlier
  // declaration are not read.
  for (int location = 0; location < kAttributeLocations; ++location) {
    if (!used[location]) glDisableVertexAttribArray(static_cast<GLuint>(location));
  }
  return kOk;
}

Result GLDevice::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
  bool known = false;
  const GLenum mode = PrimitiveMode(type, known);
  if (!known) return kInvalidCall;
  // Targets and vertex state are bound again for every draw, since SetRenderTarget and
  // SetStreamSource only record.
  Result result = BindTargets();
  if (Failed(result) || Failed(result = ApplyVertexState())) return result;
  glDrawArrays(mode, static_cast<GLint>(startVertex), VertexCount(type, primitiveCount));
  return TakeGLError();
}

Result GLDevice::DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t, uint32_t, uint32_t startIndex,
                                     uint32_t primitiveCount) {
  bool known = false;
  const GLenum mode = PrimitiveMode(type, known);
  if (!known || !mIndices) return kInvalidCall;
  Result result = BindTargets();
  if (Failed(result) || Failed(result = ApplyVertexState())) return result;
  const bool wide = mIndices->GetFormat() == FormatIndex32;
  const GLsizei count = VertexCount(type, primitiveCount);
  // Bounds are checked in 64 bits: 16-bit indices from startIndex 10 for 2 triangles need (10 + 6)
  // * 2 = 32 bytes of the buffer.
  const uint64_t end = (static_cast<uint64_t>(startIndex) + static_cast<uint64_t>(count)) * (wide ? 4 : 2);
  if (end > mIndices->GetLength()) return kInvalidCall;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices->GetName());
  // The index offset is in bytes, and baseVertex is added to every index read.
  glDrawElementsBaseVertex(mode, count, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * (wide ? 4 : 2)),
                           baseVertex);
  return TakeGLError();
}

void GLDevice::BeginEvent(uint32_t, const std::string& name) {
  // Debug groups need GL 4.3 or GL_KHR_debug; otherwise events are dropped.
  if (mHasDebugGroups) glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, -1, name.c_str());
}

void GLDevice::EndEvent() {
  if (mHasDebugGroups) glPopDebugGroup();
  TakeGLError();  // an unmatched end is harmless
}

// Reads through a framebuffer holding only this attachment in slot 0. The size is the level's: a
// 256x128 image at level 2 reads 64x32 as tightly packed RGBA bytes.
Result GLDevice::ReadImage(const Attachment& attachment, Image& image) {
  std::array<Attachment, kColorSlots + 1> attachments{};
  attachments[0] = attachment;
  const Framebuffer& framebuffer = FindFramebuffer(attachments);
  if (!framebuffer.complete) return static_cast<Result>(GL_INVALID_FRAMEBUFFER_OPERATION);
  image.width = std::max(1u, attachment.image->GetWidth() >> attachment.level);
  image.height = std::max(1u, attachment.image->GetHeight() >> attachment.level);
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.name);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), GL_RGBA,
               GL_UNSIGNED_BYTE, image.rgba.data());
  const Result result = TakeGLError();
  // BindTargets binds GL_FRAMEBUFFER, restoring both the draw and read bindings the read changed.
  BindTargets();
  return result;
}

Result GLDevice::ReadPresentedFrame(Image& image) {
  // Nothing is available before the first Present after construction or Reset.
  if (!mHasPresented || !mPresented) return kNotAvailable;
  return ReadImage({mPresented, 0}, image);
}

Result GLDevice::ReadSurface(Surface* surface, Image& image) {
  auto* glSurface = dynamic_cast<GLSurface*>(surface);
  if (!glSurface || glSurface->GetImage()->GetInfo().depth) return kInvalidCall;
  return ReadImage({glSurface->GetImage(), glSurface->GetLevel()}, image);
}

Result GLDevice::CreateFont(const FontDescription& description, std::unique_ptr<Font>& font) {
  std::string error;
  std::unique_ptr<FontFace> face = FontFace::Open(description, error);
  // A face that cannot be found or opened is logged once and gives kFail.
  if (!face) {
    Log(LogOnce, "OpenGL device: %s.\n", error.c_str());
    return kFail;
  }
  font = std::make_unique<GLFont>(*this, description, std::move(face));
  return kOk;
}

Result GLDevice::DrawTextQuads(GlyphAtlas& atlas, const std::vector<TextVertex>& vertices, uint32_t color,
                               const TextRect* clip) {
  const Result result = BindTargets();
  if (Failed(result)) return result;
  // The text program is made on the first text draw and kept; while it is invalid every text draw
  // fails with kFail. The viewport's width and height go with the vertices.
  if (!mTextProgram) mTextProgram = std::make_unique<GLTextProgram>();
  if (!mTextProgram->IsValid()) return kFail;
  mTextProgram->Draw(atlas, vertices, color, clip, mViewport[2], mViewport[3]);
  return TakeGLError();
}

}  // namespace Nimbic::gfx
