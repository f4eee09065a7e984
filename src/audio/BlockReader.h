#pragma once
// A source of whole capture blocks (kFramesPerBlock frames of 16-bit mono
// audio at 44,100 Hz) read from a file or a stream. The pacing thread and
// CSoundIn::PumpBlock() both draw from one.

#include <cstdint>
#include <string>

class BlockReader {
 public:
  virtual ~BlockReader() = default;

  // Fills `frames` with the next block; a last partial block is padded with
  // silence so no audio at the end is lost. False when no frames remain
  // (`frames` is then left as it was).
  virtual bool ReadBlock(int16_t* frames) = 0;

  // Once ReadBlock has returned false: why the input ended before its proper
  // end (a read error, a file shorter than its header says, an input with no
  // audio at all); empty when it simply came to its end.
  virtual std::string Failure() const { return {}; }

  // Called from another thread: a ReadBlock waiting on a slow input gives up
  // soon after (returning what it has, or false).
  virtual void Cancel() {}
  // Makes a cancelled reader usable again (no ReadBlock may be running).
  virtual void Resume() {}
};
