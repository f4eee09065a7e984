#include "audio/BlockPacer.h"

#include <algorithm>

BlockPacer::BlockPacer(BlockReader& reader, paTestData& data, std::chrono::milliseconds period)
    : reader_(reader), data_(data), period_(period), block_(kFramesPerBlock) {}

BlockPacer::~BlockPacer() { Stop(); }

void BlockPacer::Start() {
  stopping_ = false;
  thread_ = std::thread([this] { Run(); });
}

void BlockPacer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  reader_.Cancel();
  if (thread_.joinable()) thread_.join();
}

bool BlockPacer::WaitUntil(std::chrono::steady_clock::time_point when) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !wake_.wait_until(lock, when, [this] { return stopping_; });
}

bool BlockPacer::Stopping() {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopping_;
}

void BlockPacer::Run() {
  // Block k is due when its audio would have been captured: (k + 1) periods
  // after the start. Deadlines are absolute, so pacing does not drift. A
  // block is read only when it is due, so the reader goes on where it
  // stopped at the next start.
  auto due = std::chrono::steady_clock::now();
  for (;;) {
    due += period_;
    if (!WaitUntil(due)) return;
    const bool audio = !inputEnded_ && reader_.ReadBlock(block_.data());
    if (Stopping()) return;  // a read cut short by Stop() is not the end of the input
    if (!audio) {
      inputEnded_ = true;
      std::fill(block_.begin(), block_.end(), int16_t{0});
    }
    DeliverBlock(data_, block_.data());
  }
}
