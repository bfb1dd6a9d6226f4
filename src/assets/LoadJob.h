#pragma once
// One background load. While it runs, a loader thread is the only one touching it; the main
// thread takes it back once `ended` is set.
#include <atomic>
#include <memory>
#include <string>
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
  // Set last by the thread that ran the job, which touches it no more afterwards.
  std::atomic<bool> ended{false};
};

// Reads job.file and hands it to every handler's onLoadedInThread, in order.
void RunLoadJob(LoadJob& job);

}  // namespace Nimbic
