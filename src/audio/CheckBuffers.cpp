// The GUI side of the half buffers: a ready block into the sample ring.

#include "audio/CSoundIn.h"
#include "audio/FramePair.h"

bool CSoundIn::CheckBuffers() {
  const int index = datax.buffindex.load(std::memory_order_relaxed);  // only this thread flips it
  if (!datax.buffready[index].load(std::memory_order_acquire)) return false;
  datax.buffready[index].store(false, std::memory_order_relaxed);
  if (!ConvertBlock(datax.wkbuff[index])) return false;
  datax.buffindex.store(1 - index, std::memory_order_release);
  return true;
}

bool CSoundIn::ConvertBlock(const int16_t* frames) {
  for (int i = 0; i < kFramesPerBlock; i += 2) {
    if (bTerminate) return false;
    const int sample = MeanOfFramePair(frames[i], frames[i + 1]);
    PutRingByte(LowByte(sample));
    PutRingByte(HighByte(sample));
  }
  return true;
}
