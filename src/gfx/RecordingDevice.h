#pragma once
// A device that draws nothing: it records every call with its arguments as a line of text,
// and a test can make any call fail or the device report lost / not-reset. Like a real
// device it refuses a Reset while default-pool resources are still alive.
#include <map>
#include <string>
#include <vector>

#include "gfx/Device.h"

namespace Nimbic::gfx {

class RecordingDevice final : public Device {
 public:
  explicit RecordingDevice(const PresentParameters& parameters);
  ~RecordingDevice() override;

  // Every call so far, e.g. "Clear(1, 0xff00ff00, 1, 0)" or "Release Texture#3".
  const std::vector<std::string>& GetCalls() const { return mCalls; }
  void ClearCalls() { mCalls.clear(); }
  // Lines whose call name (the text before '(' or ' ') equals name.
  std::vector<std::string> GetCallsNamed(const std::string& name) const;
  // A marker line of the test's own, to check the order against other calls.
  void Note(const std::string& text) { mCalls.push_back(text); }

  // The named call returns result from now on (kOk restores it).
  void SetResult(const std::string& callName, Result result);
  void SetCooperativeLevel(Result result) { mCooperativeLevel = result; }
  int GetLiveDefaultPoolResources() const { return mLiveDefaultPool; }
  const PresentParameters& GetParameters() const { return mParameters; }

  Result TestCooperativeLevel() override;
  Result Reset(const PresentParameters& parameters) override;
  Result BeginScene() override;
  Result EndScene() override;
  Result Present() override;
  Result GetRenderTarget(uint32_t index, std::unique_ptr<Surface>& surface) override;
  Result GetDepthStencilSurface(std::unique_ptr<Surface>& surface) override;
  Result SetRenderTarget(uint32_t index, Surface* surface) override;
  Result SetDepthStencilSurface(Surface* surface) override;
  Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                       std::unique_ptr<Texture>& texture) override;
  Result CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                           std::unique_ptr<CubeTexture>& texture) override;
  Result CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
                             uint32_t format, uint32_t pool, std::unique_ptr<VolumeTexture>& texture) override;
  // Effects are parsed by the shared front end; their calls are recorded, nothing is drawn.
  Result CreateEffect(const void* data, std::size_t size, std::unique_ptr<Effect>& effect,
                      std::string& messages) override;
  Result SetRenderState(uint32_t state, uint32_t value) override;
  Result GetRenderState(uint32_t state, uint32_t& value) override;
  Result CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSampleType,
                                   uint32_t multiSampleQuality, bool discard,
                                   std::unique_ptr<Surface>& surface) override;
  Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t pool,
                            std::unique_ptr<VertexBuffer>& buffer) override;
  Result CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                           std::unique_ptr<IndexBuffer>& buffer) override;
  Result CreateVertexDeclaration(const std::vector<VertexElement>& elements,
                                 std::unique_ptr<VertexDeclaration>& declaration) override;
  Result Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
  Result SetVertexDeclaration(VertexDeclaration* declaration) override;
  Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
  Result SetIndices(IndexBuffer* buffer) override;
  Result DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) override;
  Result DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices,
                              uint32_t startIndex, uint32_t primitiveCount) override;
  void BeginEvent(uint32_t color, const std::string& name) override;
  void EndEvent() override;
  Result ReadPresentedFrame(Image& image) override;
  Result ReadSurface(Surface* surface, Image& image) override;
  // Fonts lay text out with fixed metrics: each character is half the height wide.
  Result CreateFont(const FontDescription& description, std::unique_ptr<Font>& font) override;

  // Used by the recorded resources.
  std::string NameResource(const char* kind, bool defaultPool);
  void ReleaseResource(const std::string& name, bool defaultPool);
  Result Record(const std::string& callName, const std::string& line);

 private:
  std::vector<std::string> mCalls;
  std::map<std::string, Result> mResults;
  Result mCooperativeLevel = kOk;
  PresentParameters mParameters;
  std::map<uint32_t, uint32_t> mRenderStates;
  int mNextId = 1;
  int mLiveDefaultPool = 0;
};

}  // namespace Nimbic::gfx
