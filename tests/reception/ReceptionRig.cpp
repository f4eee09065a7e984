#include "ReceptionRig.h"

#include <stdlib.h>

ReceptionRig::ReceptionRig(const std::string& folder, const std::string& recording) {
  setenv("TZ", "UTC", 1);
  tzset();
  reception.DefDir = folder;
  // These tests pin the standard chains, bit for bit; those of the
  // weak-signal ones choose them.
  reception.SetEnhanced(false);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::File;
  config.filePath = recording;
  config.paced = false;
  config.closeWaitMs = 0;
  reception.sc.Configure(config);
}

bool ReceptionRig::Block() {
  if (!reception.sc.PumpBlock()) return false;
  reception.OnTimer1();  // the block into the sample ring
  reception.OnTimer1();  // everything unread through the decoders
  return true;
}

DriveResult ReceptionRig::Drive(const std::function<void()>& afterBlock) {
  DriveResult result;
  for (;;) {
    if (!reception.AnyReception()) {
      if (!reception.TimerActive) return result;
      reception.OnTimer1();
      if (!reception.AnyReception()) return result;
    }
    if (!Block()) {
      reception.OnFaxStopreceiving();
      result.inputEnded = true;
      return result;
    }
    ++result.blocks;
    if (afterBlock) afterBlock();
  }
}
