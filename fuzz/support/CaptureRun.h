#pragma once
// Drives an unpaced file or stream capture as corvo-decode does, PumpBlock()
// then CheckBuffers() for each block, for at most `maxBlocks` blocks (a
// header may claim hours of audio), and keeps what reached the sample ring.
// On the way it requires what holds for every source: each delivered block
// reaches the ring whole (kFramesPerBlock / 2 samples), nothing is converted
// twice, and a source that has ended stays ended.

#include <vector>

#include "audio/CSoundIn.h"

struct CaptureRun {
  bool opened = false;
  int messages = 0;       // what the user was told
  int blocks = 0;         // blocks delivered
  bool ended = false;     // the source said it had no more
  std::vector<int> ring;  // the ring's samples, in order
};

CaptureRun RunCapture(const CaptureConfig& config, int maxBlocks);
