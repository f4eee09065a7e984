#include "radio/RadioWorker.h"

#include <exception>
#include <iostream>
#include <memory>

RadioWorker::RadioWorker(CRadio& radio) : radio_(radio), thread_([this] { Run(); }) {}

RadioWorker::~RadioWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RadioWorker::Post(std::function<void(CRadio&)> job) {
  if (!job) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

std::future<int> RadioWorker::Call(std::function<int(CRadio&)> job) {
  auto task = std::make_shared<std::packaged_task<int(CRadio&)>>(std::move(job));
  std::future<int> result = task->get_future();
  Post([task](CRadio& radio) { (*task)(radio); });
  return result;
}

// Must not be called from a job: the worker would wait for itself.
void RadioWorker::Drain() {
  Call([](CRadio&) { return 0; }).wait();
}

void RadioWorker::Run() {
  for (;;) {
    std::function<void(CRadio&)> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // A failing job must not end the radio thread for the jobs after it.
    try {
      job(radio_);
    } catch (const std::exception& e) {
      std::cerr << "radio: a request failed: " << e.what() << "\n";
    } catch (...) {
      std::cerr << "radio: a request failed\n";
    }
  }
}
