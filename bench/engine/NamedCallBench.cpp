// A named call against a plain virtual call of the same member function.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Manager.h"

namespace Nimbic {
namespace {

class Target : public Manager {
 public:
  Target() {
    if (UseClassTable<Target>()) {
      NIMBIC_REGISTER_FUNCTION(&Target::GetWidth);
      NIMBIC_REGISTER_FUNCTION(&Target::GetHeight);
      NIMBIC_REGISTER_FUNCTION(&Target::IsFullscreen);
      NIMBIC_REGISTER_FUNCTION(&Target::GetAspectRatio);
      NIMBIC_REGISTER_PROCEDURE(&Target::Resize);
    }
  }
  // Out of line, as a virtual call through a pointer of unknown type is.
  [[gnu::noinline]] virtual int GetWidth() { return mWidth; }
  int GetHeight() { return 600; }
  bool IsFullscreen() { return false; }
  float GetAspectRatio() { return 4.0f / 3.0f; }
  void Resize(int width, int height) { mWidth = width + height; }
  int mWidth = 800;
};

// A second override keeps the compiler from turning the virtual call into a direct one.
class WideTarget final : public Target {
 public:
  [[gnu::noinline]] int GetWidth() override { return 1920; }
};

void BM_VirtualCall(benchmark::State& state) {
  Target plain;
  WideTarget wide;
  Target* volatile chosen = state.iterations() > 0 ? &plain : &wide;
  for (auto _ : state) {
    Target* target = chosen;
    benchmark::DoNotOptimize(target->GetWidth());
  }
}
BENCHMARK(BM_VirtualCall);

void BM_NamedCall(benchmark::State& state) {
  Target target;
  Manager& manager = target;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&manager);
    benchmark::DoNotOptimize(CallNamed<int()>(manager, "GetWidth"));
  }
}
BENCHMARK(BM_NamedCall);

void BM_NamedCallMissingFunction(benchmark::State& state) {
  Target target;
  Manager& manager = target;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CallNamedOr<int()>(manager, "GetDepth", 0));
  }
}
BENCHMARK(BM_NamedCallMissingFunction);

}  // namespace
}  // namespace Nimbic

BENCHMARK_MAIN();
