#pragma once
// Runs the receiver controller on a thread of its own, one job at a time in
// the order they were posted, so the GUI and the reception tick never wait
// for a receiver's pauses.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "radio/CRadio.h"

class RadioWorker {
 public:
  explicit RadioWorker(CRadio& radio);
  // Runs every job already posted, then ends the thread.
  ~RadioWorker();

  void Post(std::function<void(CRadio&)> job);
  // For the few callers that need a result (start-up's OpenRadio).
  std::future<int> Call(std::function<int(CRadio&)> job);
  // Returns once every job posted before the call has run.
  void Drain();

 private:
  void Run();

  CRadio& radio_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void(CRadio&)>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};
