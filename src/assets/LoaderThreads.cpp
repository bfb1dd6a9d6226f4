#include "assets/LoaderThreads.h"

#include <algorithm>
#include <system_error>

namespace Nimbic {

void RunLoadJob(LoadJob& job) {
  ReadAssetFile(*job.file);
  for (const AssetHandler& handler : job.handlers) {
    handler.onLoadedInThread(job.type.c_str(), job.file.get(), handler.user);
  }
}

LoaderThreads::~LoaderThreads() { Stop(); }

void LoaderThreads::Stop() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = true;
  }
  mWork.notify_all();
  for (std::thread& thread : mThreads) thread.join();
  mThreads.clear();
}

void LoaderThreads::Start(LoadJob& job) {
  if (mThreads.empty() && !mStopping) StartThreads();
  if (mThreads.empty()) {
    // No thread to be had: the load still completes, on this thread.
    RunLoadJob(job);
    job.ended.store(true, std::memory_order_release);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mQueue.push_back(&job);
  }
  mWork.notify_one();
}

void LoaderThreads::WaitFor(LoadJob& job) {
  std::unique_lock<std::mutex> lock(mMutex);
  const auto queued = std::find(mQueue.begin(), mQueue.end(), &job);
  if (queued != mQueue.end()) {
    mQueue.erase(queued);
    lock.unlock();
    RunLoadJob(job);
    job.ended.store(true, std::memory_order_release);
    return;
  }
  mJobEnded.wait(lock, [&job] { return job.ended.load(std::memory_order_acquire); });
}

void LoaderThreads::StartThreads() {
  try {
    while (mThreads.size() < mThreadCount) mThreads.emplace_back([this] { ThreadBody(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for still share the work.
  }
}

void LoaderThreads::ThreadBody() {
  std::unique_lock<std::mutex> lock(mMutex);
  for (;;) {
    mWork.wait(lock, [this] { return mStopping || !mQueue.empty(); });
    // Jobs already handed over still run: a started load always reads its file.
    if (mQueue.empty()) return;
    LoadJob* job = mQueue.front();
    mQueue.pop_front();
    lock.unlock();
    RunLoadJob(*job);
    lock.lock();
    // Set under the lock so that WaitFor cannot miss the notification.
    job->ended.store(true, std::memory_order_release);
    mJobEnded.notify_all();
  }
}

}  // namespace Nimbic
