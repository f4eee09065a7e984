#pragma once
// Hands blocks from a BlockReader to the half buffers at the pace a sound
// card would: one block per period of wall time, each when its audio has
// "arrived". After the input ends it delivers silence, as a quiet receiver
// would, until stopped.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/BlockReader.h"
#include "audio/CSoundIn.h"

class BlockPacer {
 public:
  BlockPacer(BlockReader& reader, paTestData& data, std::chrono::milliseconds period);
  ~BlockPacer();
  BlockPacer(const BlockPacer&) = delete;
  BlockPacer& operator=(const BlockPacer&) = delete;

  void Start();
  // True once the reader has run out; the pacer then delivers silence.
  bool InputEnded() const { return inputEnded_.load(); }
  // Returns promptly, also while the thread waits for its next delivery time
  // or for input.
  void Stop();

 private:
  void Run();
  bool Stopping();
  // Waits until `when`; false when stopped meanwhile.
  bool WaitUntil(std::chrono::steady_clock::time_point when);

  BlockReader& reader_;
  paTestData& data_;
  std::chrono::milliseconds period_;
  std::vector<int16_t> block_;
  std::atomic<bool> inputEnded_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};
