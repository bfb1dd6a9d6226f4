/*
 * Implements a graphics device that draws nothing and appends one text line per call to a log, so
 * tests can check which calls were made and in what order. Each call is logged first and then
 * looks up its name in the table of results a test has set, so any call can be made to fail.
 * Argument checks run only after that. Resources derive from Recorded, which names them "Kind#N"
 * from one shared counter and logs "Release" on destruction. Default-pool resources are counted so
 * that Reset can refuse while any is alive. Locks hand out real memory, and effects and fonts run
 * their normal logic around the logging.
 */
#include "gfx/RecordingDevice.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "gfx/EffectParser.h"
#include "gfx/EffectStates.h"
#include "gfx/TextLayout.h"

namespace Nimbic::gfx {
namespace {

// Common part of every recorded resource: its name, and its release recorded on destruction.
class Recorded {
 public:
  // The name is taken at construction, so numbers follow creation order across all kinds: a
  // texture made just before a surface gets the number one lower.
  Recorded(RecordingDevice& device, const char* kind, bool defaultPool)
      : mDevice(device), mName(device.NameResource(kind, defaultPool)), mDefaultPool(defaultPool) {}
  // Destruction logs "Release Name" and, for a default-pool resource, lowers the count that Reset
  // checks.
  virtual ~Recorded() { mDevice.ReleaseResource(mName, mDefaultPool); }
  const std::string& GetName() const { return mName; }

 protected:
  RecordingDevice& mDevice;

 private:
  std::string mName;
  // Kept so that the release undoes exactly the count that NameResource raised.
  bool mDefaultPool;
};

template <class T>
std::string NameOf(T* resource) {
  if (!resource) return "NULL";
  const auto* recorded = dynamic_cast<const Recorded*>(resource);
  return recorded ? recorded->GetName() : "Foreign";
}

std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style formatting into a 512-byte buffer; longer output is cut at 511 characters.
std::string Text(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

class RecordedSurface final : public Surface, public Recorded {
 public:
  RecordedSurface(RecordingDevice& device, uint32_t width, uint32_t height, uint32_t format, bool defaultPool)
      : Recorded(device, "Surface", defaultPool), mWidth(width), mHeight(height), mFormat(format) {}
  uint32_t GetWidth() const override { return mWidth; }
  uint32_t GetHeight() const override { return mHeight; }
  uint32_t GetFormat() const override { return mFormat; }

 private:
  uint32_t mWidth, mHeight, mFormat;
};

// Lock hands out real memory so callers can write into it as into a device buffer. Like a
// device buffer it starts with undefined contents: zero-filling it would add to every model load
// a cost that a real device does not have.
class RecordedMemory {
 protected:
  // make_unique_for_overwrite leaves the bytes uninitialised.
  explicit RecordedMemory(uint32_t length)
      : mBytes(std::make_unique_for_overwrite<uint8_t[]>(length)), mLength(length) {}
  Result LockBytes(RecordingDevice& device, const std::string& name, uint32_t offset, uint32_t size, void** data,
                   uint32_t flags) {
    // The call is logged and its injected result looked up before the arguments are checked, so a
    // test sees even calls that then fail.
    const Result result =
        device.Record("Lock", Text("Lock %s(%u, %u, 0x%x)", name.c_str(), offset, size, flags));
    // An injected failure takes precedence; otherwise a null output pointer is an invalid call.
    if (Failed(result) || !data) return Failed(result) ? result : kInvalidCall;
    // Written as size > mLength - offset so that offset plus size cannot wrap: with length 100,
    // offset 90 and size 20, the call fails because 20 > 10.
    if (offset > mLength || size > mLength - offset) return kInvalidCall;
    *data = mBytes.get() + offset;
    return kOk;
  }
  std::unique_ptr<uint8_t[]> mBytes;
  uint32_t mLength;
};

class RecordedVertexBuffer final : public VertexBuffer, public Recorded, public RecordedMemory {
 public:
  RecordedVertexBuffer(RecordingDevice& device, uint32_t length, bool defaultPool)
      : Recorded(device, "VertexBuffer", defaultPool), RecordedMemory(length) {}
  uint32_t GetLength() const override { return mLength; }
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
    return LockBytes(mDevice, GetName(), offset, size, data, flags);
  }
  // Unlock only logs; the bytes written stay in mBytes.
  Result Unlock() override { return mDevice.Record("Unlock", "Unlock " + GetName()); }
};

class RecordedIndexBuffer final : public IndexBuffer, public Recorded, public RecordedMemory {
 public:
  RecordedIndexBuffer(RecordingDevice& device, uint32_t length, uint32_t format, bool defaultPool)
      : Recorded(device, "IndexBuffer", defaultPool), RecordedMemory(length), mFormat(format) {}
  uint32_t GetLength() const override { return mLength; }
  uint32_t GetFormat() const override { return mFormat; }
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
    return LockBytes(mDevice, GetName(), offset, size, data, flags);
  }
  Result Unlock() override { return mDevice.Record("Unlock", "Unlock " + GetName()); }

 private:
  uint32_t mFormat;
};

class RecordedDeclaration final : public VertexDeclaration, public Recorded {
 public:
  RecordedDeclaration(RecordingDevice& device, std::vector<VertexElement> elements)
      : Recorded(device, "VertexDeclaration", false), mElements(std::move(elements)) {}
  const std::vector<VertexElement>& GetElements() const override { return mElements; }

 private:
  std::vector<VertexElement> mElements;
};

class RecordedTexture final : public Texture, public Recorded {
 public:
  RecordedTexture(RecordingDevice& device, uint32_t width, uint32_t height, uint32_t levels, uint32_t format,
                  bool defaultPool)
      : Recorded(device, "Texture", defaultPool),
        mWidth(width),
        mHeight(height),
        mLevels(levels),
        mFormat(format),
        mDefaultPool(defaultPool) {}
  uint32_t GetWidth() const override { return mWidth; }
  uint32_t GetHeight() const override { return mHeight; }
  uint32_t GetFormat() const override { return mFormat; }
  uint32_t GetLevelCount() const override { return mLevels; }
  // Each call returns a new surface that is a resource of its own, with its own name, release line
  // and pool.
  Result GetSurfaceLevel(uint32_t level, std::unique_ptr<Surface>& surface) override {
    const Result result = mDevice.Record("GetSurfaceLevel", Text("GetSurfaceLevel %s(%u)", GetName().c_str(), level));
    if (Failed(result)) return result;
    if (level >= mLevels) return kInvalidCall;
    // Mip sizes halve per level and stop at 1: width 100 at level 3 is 12, and width 1 at level 5
    // is 1.
    surface = std::make_unique<RecordedSurface>(mDevice, std::max(1u, mWidth >> level),
                                                std::max(1u, mHeight >> level), mFormat, mDefaultPool);
    return kOk;
  }
  Result LockRect(uint32_t level, LockedRect& locked, uint32_t flags) override {
    const Result result = mDevice.Record("LockRect", Text("LockRect %s(%u, 0x%x)", GetName().c_str(), level, flags));
    if (Failed(result)) return result;
    if (level >= mLevels) return kInvalidCall;
    const uint32_t width = std::max(1u, mWidth >> level), height = std::max(1u, mHeight >> level);
    // Four zeroed bytes per texel whatever the format. Each lock replaces the previous buffer, so
    // the pointer is valid only until the next LockRect or destruction.
    mLocked.assign(static_cast<std::size_t>(width) * height * 4, 0);
    locked.pitch = width * 4;
    locked.bits = mLocked.data();
    return kOk;
  }
  Result UnlockRect(uint32_t level) override {
    return mDevice.Record("UnlockRect", Text("UnlockRect %s(%u)", GetName().c_str(), level));
  }

 private:
  uint32_t mWidth, mHeight, mLevels, mFormat;
  // Kept here because the flag in Recorded is private; surfaces from GetSurfaceLevel take on this
  // pool.
  bool mDefaultPool;
  std::vector<uint8_t> mLocked;
};

// Cube and volume textures hand out real memory for their levels, like RecordedTexture.
class RecordedCubeTexture final : public CubeTexture, public Recorded {
 public:
  RecordedCubeTexture(RecordingDevice& device, uint32_t edge, uint32_t levels, uint32_t format, bool defaultPool)
      : Recorded(device, "CubeTexture", defaultPool), mEdge(edge), mLevels(levels), mFormat(format) {}
  uint32_t GetFormat() const override { return mFormat; }
  uint32_t GetLevelCount() const override { return mLevels; }
  uint32_t GetEdgeLength() const override { return mEdge; }
  Result LockRect(uint32_t face, uint32_t level, LockedRect& locked, uint32_t flags) override {
    const Result result =
        mDevice.Record("LockRect", Text("LockRect %s(%u, %u, 0x%x)", GetName().c_str(), face, level, flags));
    if (Failed(result)) return result;
    if (face >= 6 || level >= mLevels) return kInvalidCall;
    const uint32_t edge = std::max(1u, mEdge >> level);
    // Sixteen zeroed bytes per texel whatever the format; one buffer serves whichever face and
    // level was locked last.
    mLocked.assign(static_cast<std::size_t>(edge) * edge * 16, 0);
    locked.pitch = edge * 16;
    locked.bits = mLocked.data();
    return kOk;
  }
  Result UnlockRect(uint32_t face, uint32_t level) override {
    return mDevice.Record("UnlockRect", Text("UnlockRect %s(%u, %u)", GetName().c_str(), face, level));
  }

 private:
  uint32_t mEdge, mLevels, mFormat;
  std::vector<uint8_t> mLocked;
};

class RecordedVolumeTexture final : public VolumeTexture, public Recorded {
 public:
  RecordedVolumeTexture(RecordingDevice& device, uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                        uint32_t format, bool defaultPool)
      : Recorded(device, "VolumeTexture", defaultPool),
        mWidth(width),
        mHeight(height),
        mDepth(depth),
        mLevels(levels),
        mFormat(format) {}
  uint32_t GetFormat() const override { return mFormat; }
  uint32_t GetLevelCount() const override { return mLevels; }
  uint32_t GetWidth() const override { return mWidth; }
  uint32_t GetHeight() const override { return mHeight; }
  uint32_t GetDepth() const override { return mDepth; }
  Result LockBox(uint32_t level, LockedBox& locked, uint32_t flags) override {
    const Result result = mDevice.Record("LockBox", Text("LockBox %s(%u, 0x%x)", GetName().c_str(), level, flags));
    if (Failed(result)) return result;
    if (level >= mLevels) return kInvalidCall;
    const uint32_t width = std::max(1u, mWidth >> level), height = std::max(1u, mHeight >> level);
    const uint32_t depth = std::max(1u, mDepth >> level);
    // Example: 8 x 4 x 2 at level 1 becomes 4 x 2 x 1, giving row pitch 64, slice pitch 128 and
    // 128 bytes in all.
    locked.rowPitch = width * 16;
    locked.slicePitch = locked.rowPitch * height;
    mLocked.assign(static_cast<std::size_t>(locked.slicePitch) * depth, 0);
    locked.bits = mLocked.data();
    return kOk;
  }
  Result UnlockBox(uint32_t level) override {
    return mDevice.Record("UnlockBox", Text("UnlockBox %s(%u)", GetName().c_str(), level));
  }

 private:
  uint32_t mWidth, mHeight, mDepth, mLevels, mFormat;
  std::vector<uint8_t> mLocked;
};

// Records every effect call under its own name ("SetValue Effect#4(g_World, 64)"), so a test
// can make any of them fail; the shared bookkeeping runs as on a real device.
class RecordedEffect final : public Effect, public Recorded {
 public:
  RecordedEffect(RecordingDevice& device, EffectDescription description)
      : Effect(device, std::move(description)), Recorded(device, "Effect", false), mRecorder(device) {}

  Result SetTechnique(const std::string& name) override {
    return Recording("SetTechnique", name) ? Effect::SetTechnique(name) : mFailure;
  }
  Result Begin(uint32_t& passes, uint32_t flags) override {
    // Passes is zeroed first, so a call failed by the test still leaves a defined count.
    passes = 0;
    return Recording("Begin", Text("%u", flags)) ? Effect::Begin(passes, flags) : mFailure;
  }
  Result BeginPass(uint32_t pass) override {
    return Recording("BeginPass", Text("%u", pass)) ? Effect::BeginPass(pass) : mFailure;
  }
  Result CommitChanges() override { return Recording("CommitChanges", "") ? Effect::CommitChanges() : mFailure; }
  Result EndPass() override { return Recording("EndPass", "") ? Effect::EndPass() : mFailure; }
  Result End() override { return Recording("End", "") ? Effect::End() : mFailure; }
  Result SetValue(uint32_t parameter, const void* data, uint32_t bytes) override {
    return Recording("SetValue", Text("%s, %u", ParameterName(parameter), bytes))
               ? Effect::SetValue(parameter, data, bytes)
               : mFailure;
  }
  Result SetTexture(uint32_t parameter, BaseTexture* texture) override {
    return Recording("SetTexture", Text("%s, %s", ParameterName(parameter), NameOf(texture).c_str()))
               ? Effect::SetTexture(parameter, texture)
               : mFailure;
  }
  // Lost and reset only log and return the injected result or kOk.
  Result OnLostDevice() override { return Recording("OnLostDevice", "") ? kOk : mFailure; }
  Result OnResetDevice() override { return Recording("OnResetDevice", "") ? kOk : mFailure; }

 protected:
  // Pass state and textures are not passed on, so the base bookkeeping runs with nothing sent to a
  // device.
  Result ApplyPass(uint32_t) override { return kOk; }
  Result StoreTexture(uint32_t, BaseTexture*) override { return kOk; }

 private:
  const char* ParameterName(uint32_t parameter) const {
    const EffectParameter* description = GetParameter(parameter);
    // An unknown parameter handle is logged as "?".
    return description ? description->name.c_str() : "?";
  }
  // False (with the injected failure kept) when the test made the call fail.
  bool Recording(const char* call, const std::string& arguments) {
    // The call name alone selects the injected result, so failing SetValue fails it for every
    // parameter of every effect.
    mFailure = mRecorder.Record(call, std::string(call) + " " + GetName() + "(" + arguments + ")");
    return !Failed(mFailure);
  }

  RecordingDevice& mRecorder;
  Result mFailure = kOk;
};

// Lays text out with fixed metrics (every character half the height wide), so what a test
// measures does not depend on the fonts installed; drawing records the call.
class RecordedFont final : public Font, public Recorded, private GlyphMetrics {
 public:
  RecordedFont(RecordingDevice& device, const FontDescription& description)
      : Recorded(device, "Font", false), mDescription(description) {}
  const FontDescription& GetDescription() const override { return mDescription; }
  int DrawText(std::string_view text, const TextRect& rect, uint32_t format, uint32_t color) override {
    const Result result =
        mDevice.Record("DrawText", Text("DrawText %s(%d, %d, %d, %d, 0x%x, 0x%08x, \"", GetName().c_str(), rect.left,
                                        rect.top, rect.right, rect.bottom, format, color) +
                                       std::string(text) + "\")");
    // A failed call reports height 0; otherwise the height comes from laying the text out with the
    // fixed metrics.
    return Failed(result) ? 0 : LayOutText(text, rect, format, *this).height;
  }
  TextRect MeasureText(std::string_view text, const TextRect& rect, uint32_t format) override {
    // Measuring is not logged, so tests may measure freely without changing the call list.
    return LayOutText(text, rect, format, *this).bounds;
  }
  Result OnLostDevice() override { return mDevice.Record("OnLostDevice", "OnLostDevice " + GetName() + "()"); }
  Result OnResetDevice() override { return mDevice.Record("OnResetDevice", "OnResetDevice " + GetName() + "()"); }

 private:
  // Height 0 means 16, and negative heights count by magnitude. Example: height -20 gives line
  // height 20, ascent 16 and advance 10.
  int GetLineHeight() override { return mDescription.height == 0 ? 16 : std::abs(mDescription.height); }
  int GetAscent() override { return GetLineHeight() * 4 / 5; }
  int GetAdvance(char32_t) override { return GetLineHeight() / 2; }

  FontDescription mDescription;
};

}  // namespace

RecordingDevice::RecordingDevice(const PresentParameters& parameters) : mParameters(parameters) {}

RecordingDevice::~RecordingDevice() = default;

std::vector<std::string> RecordingDevice::GetCallsNamed(const std::string& name) const {
  std::vector<std::string> found;
  for (const std::string& call : mCalls) {
    // The call name is the text before the first '(' or space, so "Release Texture#3" is named
    // Release.
    const std::size_t end = call.find_first_of("( ");
    // Both the prefix and its length must match, so asking for "Set" does not return SetValue
    // lines. A line with neither delimiter is compared whole.
    if (call.compare(0, end, name) == 0 && (end == std::string::npos ? call.size() : end) == name.size()) {
      found.push_back(call);
    }
  }
  return found;
}

void RecordingDevice::SetResult(const std::string& callName, Result result) {
  // Setting kOk removes the entry, so the table holds only failures.
  if (result == kOk) {
    mResults.erase(callName);
  } else {
    mResults[callName] = result;
  }
}

Result RecordingDevice::Record(const std::string& callName, const std::string& line) {
  // The line is kept whatever result the test injected, so failed calls still appear in the log.
  mCalls.push_back(line);
  const auto found = mResults.find(callName);
  return found == mResults.end() ? kOk : found->second;
}

std::string RecordingDevice::NameResource(const char* kind, bool defaultPool) {
  // Only default-pool resources are counted.
  if (defaultPool) ++mLiveDefaultPool;
  return Text("%s#%d", kind, mNextId++);
}

void RecordingDevice::ReleaseResource(const std::string& name, bool defaultPool) {
  if (defaultPool) --mLiveDefaultPool;
  // Release lines bypass Record, so a test cannot make them fail.
  mCalls.push_back("Release " + name);
}

Result RecordingDevice::TestCooperativeLevel() {
  // The injected result is logged but ignored; the answer is the cooperative level kept by the
  // device, which a successful Reset sets back to kOk.
  Record("TestCooperativeLevel", "TestCooperativeLevel()");
  return mCooperativeLevel;
}

Result RecordingDevice::Reset(const PresentParameters& parameters) {
  Result result = Record("Reset", Text("Reset(%u, %u, %s)", parameters.backBufferWidth, parameters.backBufferHeight,
                                         parameters.windowed ? "windowed" : "fullscreen"));
  // The order decides which error a test sees: first an injected failure, then a live default-pool
  // resource, then a lost device. Example: a surface still held from GetRenderTarget makes Reset
  // return kInvalidCall.
  if (!Failed(result) && mLiveDefaultPool > 0) result = kInvalidCall;
  if (!Failed(result) && mCooperativeLevel == kDeviceLost) result = kDeviceLost;
  if (Failed(result)) return result;
  // Parameters change only on success, so back-buffer surfaces fetched after a failed Reset keep
  // the old size.
  mParameters = parameters;
  mCooperativeLevel = kOk;
  return kOk;
}

Result RecordingDevice::BeginScene() { return Record("BeginScene", "BeginScene()"); }
Result RecordingDevice::EndScene() { return Record("EndScene", "EndScene()"); }
Result RecordingDevice::Present() { return Record("Present", "Present()"); }

Result RecordingDevice::GetRenderTarget(uint32_t index, std::unique_ptr<Surface>& surface) {
  const Result result = Record("GetRenderTarget", Text("GetRenderTarget(%u)", index));
  if (Failed(result)) return result;
  // Only render target 0 exists.
  if (index != 0) return kInvalidCall;
  surface = std::make_unique<RecordedSurface>(*this, mParameters.backBufferWidth, mParameters.backBufferHeight,
                                              mParameters.backBufferFormat, true);
  // Appends " = Surface#N" to the line just logged; this holds because creating the surface only
  // calls NameResource, which logs nothing.
  mCalls.back() += " = " + NameOf(surface.get());
  return kOk;
}

Result RecordingDevice::GetDepthStencilSurface(std::unique_ptr<Surface>& surface) {
  const Result result = Record("GetDepthStencilSurface", "GetDepthStencilSurface()");
  if (Failed(result)) return result;
  // Sized to the back buffer in the automatic depth-stencil format; like the render target, it
  // counts as default pool.
  surface = std::make_unique<RecordedSurface>(*this, mParameters.backBufferWidth, mParameters.backBufferHeight,
                                              mParameters.autoDepthStencilFormat, true);
  mCalls.back() += " = " + NameOf(surface.get());
  return kOk;
}

Result RecordingDevice::SetRenderTarget(uint32_t index, Surface* surface) {
  const Result result = Record("SetRenderTarget", Text("SetRenderTarget(%u, %s)", index, NameOf(surface).c_str()));
  if (Failed(result)) return result;
  // Target 0 may not be unset, while other indexes accept null.
  return index == 0 && !surface ? kInvalidCall : kOk;
}

Result RecordingDevice::SetDepthStencilSurface(Surface* surface) {
  return Record("SetDepthStencilSurface", Text("SetDepthStencilSurface(%s)", NameOf(surface).c_str()));
}

Result RecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                      uint32_t format, uint32_t pool, std::unique_ptr<Texture>& texture) {
  const std::string call = Text("CreateTexture(%u, %u, %u, 0x%x, %u, %u)", width, height, levels, usage, format, pool);
  const Result result = Record("CreateTexture", call);
  if (Failed(result)) return result;
  // Checked after logging, so an invalid creation appears in the log without a " = name" suffix.
  if (width == 0 || height == 0) return kInvalidCall;
  // Zero levels is treated as one level, not as a full mip chain.
  texture = std::make_unique<RecordedTexture>(*this, width, height, levels == 0 ? 1 : levels, format,
                                              pool == PoolDefault);
  mCalls.back() += " = " + NameOf(texture.get());
  return kOk;
}

Result RecordingDevice::CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, uint32_t format,
                                          uint32_t pool, std::unique_ptr<CubeTexture>& texture) {
  const std::string call = Text("CreateCubeTexture(%u, %u, 0x%x, %u, %u)", edgeLength, levels, usage, format, pool);
  const Result result = Record("CreateCubeTexture", call);
  if (Failed(result)) return result;
  if (edgeLength == 0) return kInvalidCall;
  texture = std::make_unique<RecordedCubeTexture>(*this, edgeLength, levels == 0 ? 1 : levels, format,
                                                  pool == PoolDefault);
  mCalls.back() += " = " + NameOf(texture.get());
  return kOk;
}

Result RecordingDevice::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                            uint32_t usage, uint32_t format, uint32_t pool,
                                            std::unique_ptr<VolumeTexture>& texture) {
  const std::string call =
      Text("CreateVolumeTexture(%u, %u, %u, %u, 0x%x, %u, %u)", width, height, depth, levels, usage, format, pool);
  const Result result = Record("CreateVolumeTexture", call);
  if (Failed(result)) return result;
  if (width == 0 || height == 0 || depth == 0) return kInvalidCall;
  texture = std::make_unique<RecordedVolumeTexture>(*this, width, height, depth, levels == 0 ? 1 : levels, format,
                                                    pool == PoolDefault);
  mCalls.back() += " = " + NameOf(texture.get());
  return kOk;
}

Result RecordingDevice::CreateEffect(const void* data, std::size_t size, std::unique_ptr<Effect>& effect,
                                     std::string& messages) {
  const Result result = Record("CreateEffect", Text("CreateEffect(%zu bytes)", size));
  if (Failed(result)) return result;
  EffectDescription description;
  // Null data or a parse failure returns kFail with the parser's messages, and the log line then
  // gets no name.
  if (!data || !ParseEffect(std::string_view(static_cast<const char*>(data), size), description, messages)) {
    return kFail;
  }
  effect = std::make_unique<RecordedEffect>(*this, std::move(description));
  mCalls.back() += " = " + NameOf(dynamic_cast<RecordedEffect*>(effect.get()));
  return kOk;
}

Result RecordingDevice::SetRenderState(uint32_t state, uint32_t value) {
  const Result result = Record("SetRenderState", Text("SetRenderState(%u, %u)", state, value));
  if (Failed(result)) return result;
  // Stored only on success, so a failed set leaves the old value for GetRenderState.
  mRenderStates[state] = value;
  return kOk;
}

Result RecordingDevice::GetRenderState(uint32_t state, uint32_t& value) {
  // Reads are not logged; a state never set reports DefaultRenderState's value.
  const auto found = mRenderStates.find(state);
  value = found == mRenderStates.end() ? DefaultRenderState(state) : found->second;
  return kOk;
}

Result RecordingDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format,
                                                  uint32_t multiSampleType, uint32_t multiSampleQuality, bool discard,
                                                  std::unique_ptr<Surface>& surface) {
  const std::string call = Text("CreateDepthStencilSurface(%u, %u, %u, %u, %u, %d)", width, height, format,
                                  multiSampleType, multiSampleQuality, discard ? 1 : 0);
  const Result result = Record("CreateDepthStencilSurface", call);
  if (Failed(result)) return result;
  if (width == 0 || height == 0) return kInvalidCall;
  // Depth-stencil surfaces always count as default pool, whatever pool the caller has in mind.
  surface = std::make_unique<RecordedSurface>(*this, width, height, format, true);
  mCalls.back() += " = " + NameOf(surface.get());
  return kOk;
}

Result RecordingDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t pool,
                                           std::unique_ptr<VertexBuffer>& buffer) {
  const Result result = Record("CreateVertexBuffer", Text("CreateVertexBuffer(%u, 0x%x, %u)", length, usage, pool));
  if (Failed(result)) return result;
  if (length == 0) return kInvalidCall;
  buffer = std::make_unique<RecordedVertexBuffer>(*this, length, pool == PoolDefault);
  mCalls.back() += " = " + NameOf(buffer.get());
  return kOk;
}

Result RecordingDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                          std::unique_ptr<IndexBuffer>& buffer) {
  const Result result =
      Record("CreateIndexBuffer", Text("CreateIndexBuffer(%u, 0x%x, %u, %u)", length, usage, format, pool));
  if (Failed(result)) return result;
  // Only the 16- and 32-bit index formats are accepted.
  if (length == 0 || (format != FormatIndex16 && format != FormatIndex32)) return kInvalidCall;
  buffer = std::make_unique<RecordedIndexBuffer>(*this, length, format, pool == PoolDefault);
  mCalls.back() += " = " + NameOf(buffer.get());
  return kOk;
}

Result RecordingDevice::CreateVertexDeclaration(const std::vector<VertexElement>& elements,
                                                std::unique_ptr<VertexDeclaration>& declaration) {
  std::string call = "CreateVertexDeclaration(";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const VertexElement& e = elements[i];
    // Each element is logged as {stream, offset, type, usage, usageIndex}.
    call += Text("%s{%u, %u, %u, %u, %u}", i ? ", " : "", e.stream, e.offset, e.type, e.usage, e.usageIndex);
  }
  const Result result = Record("CreateVertexDeclaration", call + ")");
  if (Failed(result)) return result;
  for (const VertexElement& e : elements) {
    // Any element whose type has no size rejects the whole declaration; an empty list is accepted.
    if (DeclTypeSize(e.type) == 0) return kInvalidCall;
  }
  declaration = std::make_unique<RecordedDeclaration>(*this, elements);
  mCalls.back() += " = " + NameOf(declaration.get());
  return kOk;
}

Result RecordingDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) {
  return Record("Clear", Text("Clear(%u, 0x%08x, %g, %u)", flags, color, z, stencil));
}

Result RecordingDevice::SetVertexDeclaration(VertexDeclaration* declaration) {
  return Record("SetVertexDeclaration", Text("SetVertexDeclaration(%s)", NameOf(declaration).c_str()));
}

Result RecordingDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
  return Record("SetStreamSource",
                Text("SetStreamSource(%u, %s, %u, %u)", stream, NameOf(buffer).c_str(), offset, stride));
}

Result RecordingDevice::SetIndices(IndexBuffer* buffer) {
  return Record("SetIndices", Text("SetIndices(%s)", NameOf(buffer).c_str()));
}

Result RecordingDevice::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
  return Record("DrawPrimitive", Text("DrawPrimitive(%u, %u, %u)", type, startVertex, primitiveCount));
}

Result RecordingDevice::DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex,
                                             uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) {
  return Record("DrawIndexedPrimitive", Text("DrawIndexedPrimitive(%u, %d, %u, %u, %u, %u)", type, baseVertex,
                                               minIndex, numVertices, startIndex, primitiveCount));
}

void RecordingDevice::BeginEvent(uint32_t color, const std::string& name) {
  // Events return nothing, so an injected result for them has no effect.
  Record("BeginEvent", Text("BeginEvent(0x%08x, ", color) + name + ")");
}

void RecordingDevice::EndEvent() { Record("EndEvent", "EndEvent()"); }

Result RecordingDevice::ReadPresentedFrame(Image&) {
  Record("ReadPresentedFrame", "ReadPresentedFrame()");
  // Nothing is ever drawn, so there is no frame to read: the result is always kNotAvailable, the
  // image is left untouched and any injected result is ignored.
  return kNotAvailable;
}

Result RecordingDevice::ReadSurface(Surface* surface, Image&) {
  Record("ReadSurface", Text("ReadSurface(%s)", NameOf(surface).c_str()));
  return kNotAvailable;
}

Result RecordingDevice::CreateFont(const FontDescription& description, std::unique_ptr<Font>& font) {
  const Result result = Record("CreateFont", Text("CreateFont(%d, %u, %d, \"%s\")", description.height,
                                                    description.weight, description.italic ? 1 : 0,
                                                    description.faceName));
  if (Failed(result)) return result;
  font = std::make_unique<RecordedFont>(*this, description);
  mCalls.back() += " = " + NameOf(dynamic_cast<RecordedFont*>(font.get()));
  return kOk;
}

}  // namespace Nimbic::gfx
