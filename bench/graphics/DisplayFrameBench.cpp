// The frame cost of display components: DrawScene over 10 to 10,000 static models (each a
// DisplayInfo with the display shader and a textured two-subset model), reported per component.
// Side by side on the recording device, which formats and keeps a line of text for every call,
// and on a quiet device that keeps nothing: the second is the engine's own time. Also the cost
// of making and destroying components, per component, in either order: flat when taking one
// out of the display list does not depend on how many there are.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/graphics/FakeManagers.h"
#include "../../tests/graphics/ModelFixtures.h"
#include "assets/LoadedFile.h"
#include "engine/Engine.h"
#include "gfx/EffectParser.h"
#include "gfx/PngFile.h"
#include "gfx/RecordingAdapter.h"
#include "graphics/GraphicsManager.h"
#include "graphics/display/DisplayInfo.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// The frame time DrawScene receives each iteration, as at 60 frames per second.
constexpr float kFrameTime = 1.0f / 60.0f;

// An effect that binds nothing: the shared front end still resolves parameters and techniques.
class QuietEffect final : public gfx::Effect {
 public:
  // The parsed description goes to the shared Effect base, which resolves parameters and
  // techniques.
  QuietEffect(gfx::Device& device, gfx::EffectDescription description) : Effect(device, std::move(description)) {}

 protected:
  // Passes and texture stores succeed without touching any device.
  gfx::Result ApplyPass(uint32_t) override { return gfx::kOk; }
  gfx::Result StoreTexture(uint32_t, gfx::BaseTexture*) override { return gfx::kOk; }
};

// Creates resources through a recording device and answers every per-frame call with success,
// keeping no record of it.
class QuietDevice final : public gfx::Device {
 public:
  // The inner recording device creates every resource. Per-frame calls below are answered here and
  // never reach it, so nothing is recorded.
  explicit QuietDevice(const gfx::PresentParameters& parameters) : mInner(parameters) {}
  using Result = gfx::Result;

  Result TestCooperativeLevel() override { return gfx::kOk; }
  // Reset and surface queries are forwarded, so Graphics gets real surface objects from the inner
  // device.
  Result Reset(const gfx::PresentParameters& p) override { return mInner.Reset(p); }
  Result BeginScene() override { return gfx::kOk; }
  Result EndScene() override { return gfx::kOk; }
  Result Present() override { return gfx::kOk; }
  Result GetRenderTarget(uint32_t i, std::unique_ptr<gfx::Surface>& s) override { return mInner.GetRenderTarget(i, s); }
  Result GetDepthStencilSurface(std::unique_ptr<gfx::Surface>& s) override { return mInner.GetDepthStencilSurface(s); }
  Result SetRenderTarget(uint32_t, gfx::Surface*) override { return gfx::kOk; }
  Result SetDepthStencilSurface(gfx::Surface*) override { return gfx::kOk; }
  Result CreateTexture(uint32_t w, uint32_t h, uint32_t l, uint32_t u, uint32_t f, uint32_t p,
                       std::unique_ptr<gfx::Texture>& t) override {
    return mInner.CreateTexture(w, h, l, u, f, p, t);
  }
  Result CreateCubeTexture(uint32_t e, uint32_t l, uint32_t u, uint32_t f, uint32_t p,
                           std::unique_ptr<gfx::CubeTexture>& t) override {
    return mInner.CreateCubeTexture(e, l, u, f, p, t);
  }
  Result CreateVolumeTexture(uint32_t w, uint32_t h, uint32_t d, uint32_t l, uint32_t u, uint32_t f, uint32_t p,
                             std::unique_ptr<gfx::VolumeTexture>& t) override {
    return mInner.CreateVolumeTexture(w, h, d, l, u, f, p, t);
  }
  Result CreateEffect(const void* data, std::size_t size, std::unique_ptr<gfx::Effect>& effect,
                      std::string& messages) override {
    gfx::EffectDescription description;
    // The effect source is parsed here rather than by the inner device. A parse failure returns
    // kFail with the parser's messages.
    if (!gfx::ParseEffect(std::string_view(static_cast<const char*>(data), size), description, messages)) {
      return gfx::kFail;
    }
    // The effect is tied to this device, not to the inner one.
    effect = std::make_unique<QuietEffect>(*this, std::move(description));
    return gfx::kOk;
  }
  Result SetRenderState(uint32_t, uint32_t) override { return gfx::kOk; }
  // Reads come from the inner device, which SetRenderState here never reaches.
  Result GetRenderState(uint32_t s, uint32_t& v) override { return mInner.GetRenderState(s, v); }
  Result CreateDepthStencilSurface(uint32_t w, uint32_t h, uint32_t f, uint32_t m, uint32_t q, bool d,
                                   std::unique_ptr<gfx::Surface>& s) override {
    return mInner.CreateDepthStencilSurface(w, h, f, m, q, d, s);
  }
  Result CreateVertexBuffer(uint32_t l, uint32_t u, uint32_t p, std::unique_ptr<gfx::VertexBuffer>& b) override {
    return mInner.CreateVertexBuffer(l, u, p, b);
  }
  Result CreateIndexBuffer(uint32_t l, uint32_t u, uint32_t f, uint32_t p,
                           std::unique_ptr<gfx::IndexBuffer>& b) override {
    return mInner.CreateIndexBuffer(l, u, f, p, b);
  }
  Result CreateVertexDeclaration(const std::vector<gfx::VertexElement>& e,
                                 std::unique_ptr<gfx::VertexDeclaration>& d) override {
    return mInner.CreateVertexDeclaration(e, d);
  }
  Result Clear(uint32_t, uint32_t, float, uint32_t) override { return gfx::kOk; }
  Result SetVertexDeclaration(gfx::VertexDeclaration*) override { return gfx::kOk; }
  Result SetStreamSource(uint32_t, gfx::VertexBuffer*, uint32_t, uint32_t) override { return gfx::kOk; }
  Result SetIndices(gfx::IndexBuffer*) override { return gfx::kOk; }
  Result DrawPrimitive(uint32_t, uint32_t, uint32_t) override { return gfx::kOk; }
  Result DrawIndexedPrimitive(uint32_t, int32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return gfx::kOk; }
  void BeginEvent(uint32_t, const std::string&) override {}
  void EndEvent() override {}
  // Frame readback is not offered, since nothing is drawn.
  Result ReadPresentedFrame(gfx::Image&) override { return gfx::kNotAvailable; }
  Result ReadSurface(gfx::Surface*, gfx::Image&) override { return gfx::kNotAvailable; }
  Result CreateFont(const gfx::FontDescription& d, std::unique_ptr<gfx::Font>& f) override {
    return mInner.CreateFont(d, f);
  }

 private:
  gfx::RecordingDevice mInner;
};

class QuietAdapter final : public gfx::Adapter {
 public:
  // A fixed 800 x 600 mode, matching the fake window's size.
  gfx::Result GetDisplayMode(gfx::DisplayMode& mode) override {
    mode = {800, 600, 60, gfx::FormatX8R8G8B8};
    return gfx::kOk;
  }
  gfx::Result GetDeviceCaps(gfx::DeviceCaps& caps) override {
    caps.vertexProcessingCaps = 1;
    return gfx::kOk;
  }
  std::vector<gfx::DisplayMode> EnumerateModes(uint32_t) override { return {}; }
  gfx::Result CreateDevice(void*, uint32_t, const gfx::PresentParameters& parameters,
                           std::unique_ptr<gfx::Device>& device) override {
    // Every device this adapter makes is a QuietDevice.
    device = std::make_unique<QuietDevice>(parameters);
    return gfx::kOk;
  }
};

// Reads the whole file; a missing file gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Load(Graphics& graphics, const char* type, const char* name, const std::vector<uint8_t>& bytes) {
  LoadedFile file;
  file.data.assign(bytes.begin(), bytes.end());
  // Passes the bytes straight to Graphics::OnAssetLoaded with the manager as the last argument, so
  // no asset manager or file reading is involved.
  Graphics::OnAssetLoaded(type, name, &file, &graphics);
}

// The graphics manager with the game's display shader, a textured model and count components.
class DisplayScene {
 public:
  DisplayScene(std::unique_ptr<gfx::Adapter> adapter, int64_t count) {
    const char* argv[] = {"nimbic_bench"};
    // The engine must exist before managers can be added to it.
    mEngine = std::make_unique<Engine>(1, argv);
    // Each draw asks the window whether the engine is exiting, as in the game.
    auto window = std::make_unique<testing::FakeWindow>([](const std::string&) {});
    window->width = 800;
    window->height = 600;
    // A reference is kept before ownership moves into the engine, so RegisterFunctions can still
    // be called on the window.
    testing::FakeWindow& windowManager = *window;
    mEngine->AddManager("Window", std::move(window));
    auto graphics = std::make_unique<Graphics>(std::move(adapter), "no_pipeline.lua");
    mGraphics = graphics.get();
    mEngine->AddManager("Graphics", std::move(graphics));
    // Registration happens only after both managers are in the engine.
    windowManager.RegisterFunctions();
    mGraphics->RegisterFunctions();
    mGraphics->Initialize();
    Load(*mGraphics, "Shader", "display", ReadBytes(std::string(NIMBIC_SOURCE_DIR) + "/game/assets/shaders/display.fx"));
    Load(*mGraphics, "Texture2D", "crate.png", CratePicture());
    Load(*mGraphics, "Model", "crate", Convert::WriteModelFile(testing::StaticModel()));
    // Set after the "display" shader has been loaded under that name.
    mGraphics->SetDisplayShader("display");
    // Each component has no parent object and uses the "crate" model. With count 0, no component
    // is made.
    for (int64_t i = 0; i < count; ++i) mComponents.push_back(std::make_unique<DisplayInfo>(nullptr, "crate"));
  }

  Graphics& GetGraphics() { return *mGraphics; }

 private:
  // A 4 x 4 picture where each of the 64 RGBA bytes is 200. It is written to the working
  // directory, read back as PNG bytes and removed. Write errors are ignored, which would leave the
  // bytes empty.
  static std::vector<uint8_t> CratePicture() {
    gfx::Image image;
    image.width = image.height = 4;
    image.rgba.assign(64, 200);
    const std::string path = "display_bench_crate.png";
    std::string error;
    gfx::WritePng(path, image, error);
    std::vector<uint8_t> bytes = ReadBytes(path);
    std::remove(path.c_str());
    return bytes;
  }

  std::unique_ptr<Engine> mEngine;
  Graphics* mGraphics = nullptr;
  // Declared last, so the components are destroyed before the graphics manager and engine they
  // use.
  std::vector<std::unique_ptr<DisplayInfo>> mComponents;
};

void ReportPerComponent(benchmark::State& state) {
  // Rate with inversion gives seconds per component. For example, 1000 iterations of 100
  // components in 0.5 s gives 0.5 / 100000 = 5 µs.
  state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StaticModelsOnRecordingDevice(benchmark::State& state) {
  auto adapter = std::make_unique<gfx::RecordingAdapter>();
  // A reference is kept before the adapter moves into the scene, so the recorded calls can be
  // cleared.
  gfx::RecordingAdapter& recording = *adapter;
  DisplayScene scene(std::move(adapter), state.range(0));
  for (auto _ : state) {
    scene.GetGraphics().DrawScene(kFrameTime, false);
    // Clearing every frame stops the recorded list from growing across iterations; the clearing
    // cost is inside the timing.
    recording.GetDevice()->ClearCalls();
  }
  ReportPerComponent(state);
}
BENCHMARK(BM_StaticModelsOnRecordingDevice)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StaticModelsOnQuietDevice(benchmark::State& state) {
  DisplayScene scene(std::make_unique<QuietAdapter>(), state.range(0));
  // Per-frame calls are answered by QuietDevice, so this measures the engine's work alone.
  for (auto _ : state) scene.GetGraphics().DrawScene(kFrameTime, false);
  ReportPerComponent(state);
}
BENCHMARK(BM_StaticModelsOnQuietDevice)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Components made and destroyed in creation order (arg 1) or in reverse (arg 0).
void BM_ComponentsMadeAndDestroyed(benchmark::State& state) {
  // The scene starts with no components; only the ones made in the loop exist.
  DisplayScene scene(std::make_unique<QuietAdapter>(), 0);
  const bool creationOrder = state.range(1) != 0;
  // Sized once. Every entry is null between iterations, so each iteration makes them all anew.
  std::vector<std::unique_ptr<DisplayInfo>> components(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (auto& component : components) component = std::make_unique<DisplayInfo>(nullptr, "crate");
    if (creationOrder) {
      for (auto& component : components) component.reset();
    } else {
      // Destroys from the newest component back to the first.
      for (auto it = components.rbegin(); it != components.rend(); ++it) it->reset();
    }
  }
  ReportPerComponent(state);
}
// Three counts times two orders gives six runs.
BENCHMARK(BM_ComponentsMadeAndDestroyed)
    ->ArgsProduct({{1000, 10000, 40000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Nimbic

// Supplies main, which runs every benchmark registered in this file.
BENCHMARK_MAIN();
