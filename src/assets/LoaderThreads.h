#pragma once
// The loader threads: up to a limit of long-lived threads that run background load jobs, so a
// load costs a hand-over instead of a thread start. A job is handed over here, runs on one
// thread, and is seen as ended by the main thread through its flag; the only shared state is
// the hand-over queue. Destruction runs what was handed over and waits for it.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "assets/LoadJob.h"

namespace Nimbic {

class LoaderThreads {
 public:
  explicit LoaderThreads(std::size_t threadCount) : mThreadCount(threadCount) {}
  ~LoaderThreads();
  LoaderThreads(const LoaderThreads&) = delete;
  LoaderThreads& operator=(const LoaderThreads&) = delete;

  // The job must stay alive until it has ended or these threads are destroyed.
  void Start(LoadJob& job);
  // Returns once job has ended; a job still waiting for a thread runs on the caller.
  void WaitFor(LoadJob& job);
  // Finishes every job handed over and joins the threads; Start runs jobs on the caller after it.
  void Stop();

 private:
  void StartThreads();
  void ThreadBody();

  std::size_t mThreadCount;
  std::mutex mMutex;
  std::condition_variable mWork;
  std::condition_variable mJobEnded;
  std::deque<LoadJob*> mQueue;
  bool mStopping = false;
  std::vector<std::thread> mThreads;
};

}  // namespace Nimbic
