// The capture side of the half buffers, shared by every source.

#include <cstring>

#include "audio/CSoundIn.h"

void DeliverBlock(paTestData& data, const int16_t* frames) {
  const int index = data.buffindex.load(std::memory_order_acquire);
  std::memcpy(data.wkbuff[index], frames, kBlockBytes);
  // Release: the GUI thread that sees the flag sees the whole block.
  data.buffready[index].store(true, std::memory_order_release);
}

int recordCallback(const void* input, void* /*output*/, unsigned long frameCount,
                   const PaStreamCallbackTimeInfo* /*timeInfo*/,
                   PaStreamCallbackFlags /*statusFlags*/, void* userData) {
  auto& data = *static_cast<paTestData*>(userData);
  // The stream is opened with kFramesPerBlock frames per buffer, which
  // PortAudio guarantees for every call; no input means nothing to hand on.
  if (input != nullptr && frameCount == static_cast<unsigned long>(kFramesPerBlock)) {
    DeliverBlock(data, static_cast<const int16_t*>(input));
  }
  data.frameIndex = 0;
  return paContinue;
}
