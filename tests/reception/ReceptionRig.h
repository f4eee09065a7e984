#pragma once
// Reception control wired to a recording program, an in-memory settings
// store, a clock that stands still and a recording as its audio, ticked the
// way corvo-decode ticks it.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "RecordingUi.h"
#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "common/Notifier.h"
#include "reception/CReception.h"

class StandingClock : public IClock {
 public:
  std::time_t Now() const override { return now; }
  std::time_t now = 1305641109;  // Tuesday, 17 May 2011, 14:05:09 UTC
};

class RecordingNotifier : public INotifier {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

struct DriveResult {
  long blocks = 0;          // capture blocks handed over
  bool inputEnded = false;  // false: the receptions ended before the recording did
};

class ReceptionRig {
 public:
  // Saves go to `folder` (ending in "/"); the audio is `recording`, read
  // as fast as it can be decoded. Local time is UTC, so file names are
  // predictable.
  ReceptionRig(const std::string& folder, const std::string& recording);

  // Ticks until no reception runs and none is armed, or until the
  // recording ends (then the reception is stopped by hand, keeping what it
  // received): a block of the recording per two ticks, and between the
  // pictures of a continuous reception the next automatic start is armed
  // before more audio is read. `afterBlock` runs after each block's ticks.
  DriveResult Drive(const std::function<void()>& afterBlock = {});
  // Hands over one block and ticks twice; false when the recording has ended.
  bool Block();

  MemorySettings settings;
  RecordingNotifier notifier;
  StandingClock clock;
  RecordingUi ui;
  CReception reception{settings, notifier, clock, ui};
};
