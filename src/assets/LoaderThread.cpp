/*
 * Runs one load job on its own thread, or on the constructing thread when none can be started. The
 * end is flagged with release ordering, so a HasEnded that sees it also sees the finished file.
 */
#include "assets/LoaderThread.h"

#include <system_error>

namespace Nimbic {

void RunLoadJob(LoadJob& job) {
  ReadAssetFile(*job.file);
  for (const AssetHandler& handler : job.handlers) {
    handler.onLoadedInThread(job.type.c_str(), job.file.get(), handler.user);
  }
}

LoaderThread::LoaderThread(std::unique_ptr<LoadJob> job) : mJob(std::move(job)) {
  LoadJob* work = mJob.get();
  try {
    // The thread works through the raw pointer while mJob keeps ownership; Finish joins before
    // moving the job out.
    mThread = std::thread([this, work] {
      RunLoadJob(*work);
      mEnded.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    // No thread to be had: the load still completes, on this thread.
    RunLoadJob(*work);
    mEnded.store(true, std::memory_order_release);
  }
}

LoaderThread::~LoaderThread() {
  if (mThread.joinable()) mThread.join();
}

// Afterwards mJob is null.
std::unique_ptr<LoadJob> LoaderThread::Finish() {
  if (mThread.joinable()) mThread.join();
  return std::move(mJob);
}

}  // namespace Nimbic
