// Model loading beside its physical limit: reading a model file's bytes (page-cached) against
// building the mesh from those bytes (parse, validate, upload to the recording device), for a
// small model and a model of about a million triangles. And the converter's time for the
// largest of Debian's assimp-testmodels.
//
// Both sides run twice. "warm": freed memory stays with the process, so each iteration reuses
// pages already mapped and the figure is the work itself. "first_touch": freed memory goes back
// to the system between iterations (untimed), so every iteration pays for mapping fresh pages,
// as a game does when it loads a model once. Without pinning this down the glibc heap hands pages
// back or keeps them depending on what ran before, and the load figure jumps by 5x run to run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../convert/ModelFile.h"
#include "../../convert/SceneConverter.h"
#include "gfx/RecordingDevice.h"
#include "graphics/models/ModelLoader.h"

namespace Nimbic {
namespace {

// A grid of n × n vertices (position, normal, texture coordinate) as one subset.
Convert::ModelSubset GridSubset(int n, float offset) {
  Convert::ModelSubset subset;
  subset.stride = 32;
  subset.vertexCount = static_cast<uint16_t>(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float v[8] = {static_cast<float>(x), offset, static_cast<float>(y), 0, 1, 0, x / 8.0f, y / 8.0f};
      const auto* b = reinterpret_cast<const uint8_t*>(v);
      subset.vertices.insert(subset.vertices.end(), b, b + sizeof v);
    }
  }
  for (int y = 0; y + 1 < n; ++y) {
    for (int x = 0; x + 1 < n; ++x) {
      const auto i = static_cast<uint16_t>(y * n + x);
      const auto right = static_cast<uint16_t>(i + 1), down = static_cast<uint16_t>(i + n);
      subset.indices.insert(subset.indices.end(), {i, down, right, right, down, static_cast<uint16_t>(down + 1)});
    }
  }
  return subset;
}

// subsets grids of n × n vertices.
std::vector<uint8_t> GridModel(int subsets, int n) {
  Convert::ModelFile model;
  model.materials.push_back({{{"DIFFUSE_TEXTURE", "ground.png"}}});
  model.declarations.push_back({{2, 0}, {2, 3}, {1, 5}});
  for (int s = 0; s < subsets; ++s) model.subsets.push_back(GridSubset(n, static_cast<float>(s)));
  return Convert::WriteModelFile(model);
}

class ModelFiles {
 public:
  ModelFiles() {
    char pattern[] = "/tmp/nimbic_model_bench_XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    mRoot = pattern;
    // 5 × 5 vertices: 32 triangles. 8 grids of 255 × 255 vertices: 1,032,256 triangles.
    Write("small.model", GridModel(1, 5));
    Write("million.model", GridModel(8, 255));
  }
  ~ModelFiles() { std::filesystem::remove_all(mRoot); }
  std::string Path(const char* name) const { return mRoot + "/" + name; }

 private:
  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(Path(name).c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
  }
  std::string mRoot;
};

const ModelFiles& Files() {
  static const ModelFiles files;
  return files;
}

std::vector<uint8_t> RawRead(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  struct stat info {};
  ::fstat(fd, &info);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (count <= 0) std::abort();
    done += static_cast<std::size_t>(count);
  }
  ::close(fd);
  return bytes;
}

enum class Memory { kWarm, kFirstTouch };

// Large blocks come from the heap and stay there when freed, so warm iterations reuse them;
// first-touch iterations hand them back explicitly.
void KeepFreedMemory() {
  static const bool once = mallopt(M_MMAP_THRESHOLD, 512 << 20) && mallopt(M_TRIM_THRESHOLD, 1 << 30);
  (void)once;
}

void ReleaseFreedMemory(benchmark::State& state, Memory memory) {
  if (memory != Memory::kFirstTouch) return;
  state.PauseTiming();
  malloc_trim(0);
  state.ResumeTiming();
}

void BM_RawRead(benchmark::State& state, const char* name, Memory memory) {
  KeepFreedMemory();
  const std::string path = Files().Path(name);
  std::size_t size = 0;
  for (auto _ : state) {
    {
      std::vector<uint8_t> bytes = RawRead(path);
      size = bytes.size();
      benchmark::DoNotOptimize(bytes.data());
    }
    ReleaseFreedMemory(state, memory);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_LoadModel(benchmark::State& state, const char* name, Memory memory) {
  KeepFreedMemory();
  const std::vector<uint8_t> bytes = RawRead(Files().Path(name));
  gfx::RecordingDevice device{gfx::PresentParameters()};
  std::size_t triangles = 0;
  for (auto _ : state) {
    {
      device.ClearCalls();
      std::unique_ptr<Mesh> mesh = LoadModel(name, bytes.data(), bytes.size(), &device);
      triangles = 0;
      for (const MeshSubset& subset : mesh->mSubsets) triangles += subset.mIndexArray.size() / 3;
      benchmark::DoNotOptimize(mesh.get());
    }
    ReleaseFreedMemory(state, memory);
  }
  if (triangles == 0) state.SkipWithError("the model was rejected");
  state.counters["triangles"] = static_cast<double>(triangles);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ConvertLargestTestModel(benchmark::State& state) {
  const std::string source = "/usr/share/assimp/models/glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb";
  const std::string out = Files().Path("engine.model");
  for (auto _ : state) {
    std::vector<std::string> warnings;
    std::string error;
    if (!Convert::ConvertFile(source, out, Convert::ConvertOptions(), warnings, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
}

BENCHMARK_CAPTURE(BM_RawRead, small_warm, "small.model", Memory::kWarm);
BENCHMARK_CAPTURE(BM_LoadModel, small_warm, "small.model", Memory::kWarm);
BENCHMARK_CAPTURE(BM_RawRead, million_triangles_warm, "million.model", Memory::kWarm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadModel, million_triangles_warm, "million.model", Memory::kWarm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawRead, million_triangles_first_touch, "million.model", Memory::kFirstTouch)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadModel, million_triangles_first_touch, "million.model", Memory::kFirstTouch)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertLargestTestModel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Nimbic
BENCHMARK_MAIN();
