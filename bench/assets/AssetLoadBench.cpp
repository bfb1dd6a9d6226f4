// Load throughput of the asset manager beside its physical limit: a plain read() loop over the
// same files, with one thread and with four (the loader-thread limit). The file sets are made in
// a temporary directory when the run starts and removed when it ends; they are in the page
// cache for every peer alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assets/AssetManager.h"

namespace Nimbic {
namespace {

struct FileSet {
  std::string directory;  // ends with '/'
  std::vector<std::string> names;
  std::size_t fileSize;
  std::size_t TotalBytes() const { return names.size() * fileSize; }
};

// What the raw peer keeps of one file: its bytes, as the manager keeps them for the run.
using RawBytes = std::unique_ptr<unsigned char[]>;

RawBytes RawRead(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  struct stat info {};
  ::fstat(fd, &info);
  const auto size = static_cast<std::size_t>(info.st_size);
  RawBytes bytes(new unsigned char[size]);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::read(fd, bytes.get() + done, size - done);
    if (count <= 0) std::abort();
    done += static_cast<std::size_t>(count);
  }
  ::close(fd);
  return bytes;
}

// Three sets: many small files, a middle size, a few big ones (2000 x 16 KiB, 200 x 1 MiB, 8 x 64 MiB).
class FileSets {
 public:
  FileSets() {
    char pattern[] = "/tmp/nimbic_asset_bench_XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    mRoot = pattern;
    mSets.push_back(Make("small", 2000, 16 << 10));
    mSets.push_back(Make("medium", 200, 1 << 20));
    mSets.push_back(Make("large", 8, 64 << 20));
    // Written back and read once, so that no peer pays for the disk or for the set's creation;
    // the bytes of a whole set are held at once, so the heap has grown before the first peer.
    ::sync();
    for (const FileSet& set : mSets) {
      std::vector<RawBytes> held;
      for (const std::string& name : set.names) held.push_back(RawRead(set.directory + name));
    }
  }
  ~FileSets() {
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
  }
  const FileSet& Get(int index) const { return mSets.at(static_cast<std::size_t>(index)); }

 private:
  FileSet Make(const std::string& name, int count, std::size_t size) {
    std::string directory = mRoot;
    directory.append("/").append(name).append("/");
    FileSet set{directory, {}, size};
    std::filesystem::create_directories(set.directory);
    std::vector<unsigned char> content(size);
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<unsigned char>(i * 131 + 7);
    for (int i = 0; i < count; ++i) {
      std::string fileName = std::to_string(i);
      fileName.append(".bin");
      set.names.push_back(fileName);
      std::FILE* file = std::fopen((set.directory + set.names.back()).c_str(), "wb");
      if (!file || std::fwrite(content.data(), 1, size, file) != size) std::abort();
      std::fclose(file);
    }
    return set;
  }

  std::string mRoot;
  std::vector<FileSet> mSets;
};

const FileSets& Sets() {
  static FileSets sets;
  return sets;
}

void Finish(benchmark::State& state, const FileSet& set) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.TotalBytes()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set.names.size()));
}

// Arguments: set, reading threads, and whether the main thread only polls meanwhile (as a game
// loop calling Update does) instead of being one of the readers.
void BM_RawRead(benchmark::State& state) {
  const FileSet& set = Sets().Get(static_cast<int>(state.range(0)));
  const auto threads = static_cast<std::size_t>(state.range(1));
  const bool pollingMain = state.range(2) != 0;
  for (auto _ : state) {
    std::vector<RawBytes> kept(set.names.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> finished{0};
    auto worker = [&] {
      for (std::size_t i = next++; i < set.names.size(); i = next++) {
        kept[i] = RawRead(set.directory + set.names[i]);
        ++finished;
      }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = pollingMain ? 0 : 1; t < threads; ++t) pool.emplace_back(worker);
    if (pollingMain) {
      while (finished.load() < set.names.size()) {
      }
    } else {
      worker();
    }
    for (std::thread& thread : pool) thread.join();
    benchmark::DoNotOptimize(kept.data());
    state.PauseTiming();
    kept.clear();
    state.ResumeTiming();
  }
  Finish(state, set);
}

// A peer that failed to load a file would look fast: every file must be there in full.
bool AllLoaded(AssetManager& manager, const FileSet& set) {
  for (const std::string& name : set.names) {
    std::size_t count = 0;
    if (!manager.GetData("Bench", name.c_str(), &count) || count != set.fileSize) return false;
  }
  return true;
}

void BM_BlockingLoad(benchmark::State& state) {
  const FileSet& set = Sets().Get(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto manager = std::make_unique<AssetManager>();
    manager->RegisterHandler("Bench", set.directory.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const std::string& name : set.names) manager->Load("Bench", name.c_str(), nullptr, true);
    state.PauseTiming();
    if (!AllLoaded(*manager, set)) state.SkipWithError("a file did not load");
    manager.reset();
    state.ResumeTiming();
  }
  Finish(state, set);
}

// All loads issued at once, then Update in a tight loop until the manager is done.
void BM_BackgroundLoad(benchmark::State& state) {
  const FileSet& set = Sets().Get(static_cast<int>(state.range(0)));
  const auto limit = static_cast<std::size_t>(state.range(1));
  for (auto _ : state) {
    auto manager = std::make_unique<AssetManager>(limit);
    manager->RegisterHandler("Bench", set.directory.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const std::string& name : set.names) manager->Load("Bench", name.c_str(), nullptr, false);
    while (!manager->IsDoneLoading()) manager->Update();
    state.PauseTiming();
    if (!AllLoaded(*manager, set)) state.SkipWithError("a file did not load");
    manager.reset();
    state.ResumeTiming();
  }
  Finish(state, set);
}

}  // namespace
}  // namespace Nimbic

// Peers of one file set side by side: raw 1 and 4 threads (and 4 beside a polling main thread),
// blocking, background 1 and 4 threads.
int main(int argc, char** argv) {
  using namespace Nimbic;
  // Freed buffers stay with the process, so that every peer reads into memory in the same state
  // instead of the one whose frees happen to shrink the heap paying for fresh pages each time.
  // One arena: a thread's own arena gives whole heaps back when they empty, whatever the threshold.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  const char* setNames[] = {"2000x16KiB", "200x1MiB", "8x64MiB"};
  for (std::int64_t set = 0; set < 3; ++set) {
    const std::string suffix = std::string("/") + setNames[set];
    auto configure = [](benchmark::internal::Benchmark* b) {
      b->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
    };
    configure(benchmark::RegisterBenchmark(("RawRead_1thread" + suffix).c_str(), BM_RawRead)->Args({set, 1, 0}));
    configure(benchmark::RegisterBenchmark(("RawRead_4threads" + suffix).c_str(), BM_RawRead)->Args({set, 4, 0}));
    configure(benchmark::RegisterBenchmark(("RawRead_4threads_pollingMain" + suffix).c_str(), BM_RawRead)
                  ->Args({set, 4, 1}));
    configure(benchmark::RegisterBenchmark(("BlockingLoad" + suffix).c_str(), BM_BlockingLoad)->Args({set}));
    configure(benchmark::RegisterBenchmark(("BackgroundLoad_limit1" + suffix).c_str(), BM_BackgroundLoad)
                  ->Args({set, 1}));
    configure(benchmark::RegisterBenchmark(("BackgroundLoad_limit4" + suffix).c_str(), BM_BackgroundLoad)
                  ->Args({set, 4}));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Sets();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
