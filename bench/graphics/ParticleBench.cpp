// Particles beside their physical limit: one frame of 10,000 particles (simulate with the
// fixed sub-steps, upload with discard, draw as points) on the recording device, next to the
// bare copy of the same 440,000 bytes that the upload cannot beat. Then what one full system
// costs a frame, at 60 frames a second and after a stall (the longest step, one second), for
// pool sizes up to the cap and one far past it (capped): the figures behind
// ParticleSystem::kMostParticles.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "assets/LoadedFile.h"
#include "engine/Engine.h"
#include "gfx/RecordingAdapter.h"
#include "graphics/GraphicsManager.h"
#include "graphics/particles/ParticleSystem.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

constexpr unsigned kParticles = 10000;
constexpr float kFrameTime = 1.0f / 60.0f;

// The shader's techniques are all the recording device needs; nothing is rasterised.
constexpr char kParticleShader[] =
    "float4x4 g_ViewProject : VIEW_PROJECT_MATRIX;\n"
    "vertex_shader VS { layout(location = 0) in vec3 position;\n"
    "  void main() { gl_Position = g_ViewProject * vec4(position, 1.0); } }\n"
    "pixel_shader PS { out vec4 color; void main() { color = vec4(1.0); } }\n"
    "technique DrawParticle { pass P0 { VertexShader = VS; PixelShader = PS; } }\n";

class ParticleScene {
 public:
  explicit ParticleScene(unsigned particles = kParticles) : mCount(particles) {
    const char* argv[] = {"nimbic_bench"};
    mEngine = std::make_unique<Engine>(1, argv);
    auto graphics = std::make_unique<Graphics>(std::make_unique<gfx::RecordingAdapter>(), "no_pipeline.lua");
    mGraphics = graphics.get();
    mEngine->AddManager("Graphics", std::move(graphics));
    mGraphics->RegisterFunctions();
    mGraphics->Initialize();
    LoadedFile file;
    file.data.assign(kParticleShader, kParticleShader + sizeof kParticleShader - 1);
    Graphics::OnAssetLoaded("Shader", "particle_system", &file, mGraphics);
    mSystem = std::make_unique<ParticleSystem>(*mGraphics, mCount, "spark");
    mSystem->SetDrag(0.05f);
  }

  // Tops the pool up to full with long-lived particles, as a busy emitter would.
  void Refill() {
    mSystem->Generate(mCount, 1.0f, 4.0f, 50.0f, 60.0f, 0.1f, 0.3f, Vector3(), Vector3(0, 1, 0), 0.4f);
  }

  Graphics& GetGraphics() { return *mGraphics; }
  ParticleSystem& GetSystem() { return *mSystem; }

 private:
  unsigned mCount;
  std::unique_ptr<Engine> mEngine;
  Graphics* mGraphics = nullptr;
  std::unique_ptr<ParticleSystem> mSystem;
};

void BM_ParticleFrame(benchmark::State& state) {
  std::srand(7);
  ParticleScene scene;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Refill();
    state.ResumeTiming();
    scene.GetGraphics().DrawScene(kFrameTime, false);
  }
  state.counters["particles"] = static_cast<double>(scene.GetSystem().GetNumParticles());
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

// Arguments: the pool's size (asked for, before the cap) and the frame's length in milliseconds.
void BM_FullSystemFrame(benchmark::State& state) {
  std::srand(7);
  ParticleScene scene(static_cast<unsigned>(state.range(0)));
  const float frameTime = static_cast<float>(state.range(1)) / 1000.0f;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Refill();
    state.ResumeTiming();
    scene.GetGraphics().DrawScene(frameTime, false);
  }
  state.counters["particles"] = static_cast<double>(scene.GetSystem().GetNumParticles());
}
BENCHMARK(BM_FullSystemFrame)
    ->ArgsProduct({{1 << 14, 1 << 16, 1 << 20}, {16, 1000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_CopyOfTheParticleBytes(benchmark::State& state) {
  const std::vector<Particle> particles(kParticles);
  std::vector<Particle> buffer(kParticles);
  for (auto _ : state) {
    std::memcpy(buffer.data(), particles.data(), kParticles * sizeof(Particle));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_CopyOfTheParticleBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Nimbic

BENCHMARK_MAIN();
