#pragma once
// One background load: a thread that reads one file and runs the type's in-thread callbacks on
// data that only it touches until it has ended. The main thread polls HasEnded and then takes
// the job back; destruction waits for the thread, so nothing it uses is freed under it.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assets/AssetHandler.h"
#include "assets/LoadedFile.h"

namespace Nimbic {

struct LoadJob {
  std::string assetName;
  std::string type;
  // Owned by the job while it runs, then handed to the loaded table as the same object.
  std::unique_ptr<LoadedFile> file;
  // Copied when the job starts: the handler table may grow on the main thread meanwhile.
  std::vector<AssetHandler> handlers;
};

// Reads job.file and hands it to every handler's onLoadedInThread, in order.
void RunLoadJob(LoadJob& job);

class LoaderThread {
 public:
  explicit LoaderThread(std::unique_ptr<LoadJob> job);
  ~LoaderThread();
  LoaderThread(const LoaderThread&) = delete;
  LoaderThread& operator=(const LoaderThread&) = delete;

  // The zero-timeout wait: true once the thread has finished its work.
  bool HasEnded() const { return mEnded.load(std::memory_order_acquire); }
  // Waits for the thread and hands its job back to the main thread.
  std::unique_ptr<LoadJob> Finish();
  const LoadJob& GetJob() const { return *mJob; }

 private:
  std::unique_ptr<LoadJob> mJob;
  std::atomic<bool> mEnded{false};
  std::thread mThread;
};

}  // namespace Nimbic
