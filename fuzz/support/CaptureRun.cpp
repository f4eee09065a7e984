#include "support/CaptureRun.h"

#include <cstdint>

#include "common/Notifier.h"
#include "support/Require.h"

namespace {

class CountingNotifier : public INotifier {
 public:
  void Message(const std::string&) override { ++count; }
  int count = 0;
};

void TakeBlock(CSoundIn& sound, CaptureRun& run) {
  const std::int64_t before = sound.rifcounter4;
  Require(sound.CheckBuffers(), "a delivered block is ready for conversion");
  Require(sound.rifcounter4 - before == kFramesPerBlock,
          "a block fills the ring with one sample per two frames");
  Require(!sound.CheckBuffers(), "a block is converted once");
  while (sound.HasUnread()) run.ring.push_back(sound.ReadSample());
}

}  // namespace

CaptureRun RunCapture(const CaptureConfig& config, int maxBlocks) {
  CountingNotifier notifier;
  CaptureRun run;
  {
    CSoundIn sound(notifier);
    sound.Configure(config);
    run.opened = sound.Open();
    while (run.opened && run.blocks < maxBlocks) {
      if (!sound.PumpBlock()) {
        run.ended = true;
        Require(sound.InputEnded(), "a source that delivers nothing more has ended");
        Require(!sound.PumpBlock(), "an ended source stays ended");
        Require(!sound.CheckBuffers(), "an ended source leaves no block ready");
        break;
      }
      ++run.blocks;
      TakeBlock(sound, run);
    }
  }
  run.messages = notifier.count;
  return run;
}
