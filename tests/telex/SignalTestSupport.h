#pragma once
// Generated broadcasts played into a receiver through the real capture path:
// rendered to a WAV file, read back by CSoundIn without pacing, converted
// into the sample ring and drained by PLLTelex tick by tick.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TelexTestSupport.h"
#include "audio/CSoundIn.h"
#include "common/Notifier.h"
#include "siggen/Renderer.h"
#include "support/TempFolder.h"

// A recording file in a temporary folder of its own.
class TempWav {
 public:
  std::string path() const { return folder_ / "broadcast.wav"; }

 private:
  TempFolder folder_;
};

// Plays a recording file into the receiver: one tick converts a block into
// the ring, the next decodes everything unread.
inline void PlayFile(TelexRig& rig, const std::string& path) {
  SilentNotifier notifier;
  CSoundIn sc(notifier);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::File;
  config.filePath = path;
  config.paced = false;
  sc.Configure(config);
  ASSERT_TRUE(sc.Open()) << path;
  while (sc.PumpBlock()) {
    rig.receiver.PLLTelex(sc);
    rig.receiver.PLLTelex(sc);
  }
  sc.Close();
}

inline void Play(TelexRig& rig, const siggen::FrequencyPlan& plan,
                 const siggen::RenderOptions& options) {
  TempWav wav;
  std::string error;
  ASSERT_TRUE(siggen::RenderToWav(plan, options, wav.path(), error)) << error;
  PlayFile(rig, wav.path());
}

// The text as a decoder prints it: a newline is sent as carriage return and
// line feed; NAVTEX prints the line feed as 10, telex as a vertical bar.
inline std::string Printed(const std::string& text, char lineFeed) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += '\r';
      out += lineFeed;
    } else {
      out += c;
    }
  }
  return out;
}
