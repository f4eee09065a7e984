#include "cli/Decode.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/HeadlessUi.h"
#include "cli/NavtexMessageOutput.h"
#include "cli/OutputFolder.h"
#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"

namespace {

void ApplyFaxOptions(const DecodeOptions& o, ISettings& s) {
  if (!o.lpm.empty()) s.Write(keys::Speed, o.lpm);
  if (!o.ioc.empty()) s.Write(keys::Ioc, o.ioc);
  if (o.strict) s.Write(keys::StrictAutostart, *o.strict ? "TRUE" : "FALSE");
  if (o.chart) s.Write(keys::Bandwidth, "CHART");
  if (!o.modulation.empty()) s.Write(keys::Modulation, o.modulation);
  if (o.filter) s.Write(keys::FILTER, "TRUE");
  if (o.noStopTone) s.Write(keys::Wkstop, 0L);
  if (o.skew) s.Write(keys::SSkew, *o.skew);
  if (o.centreHz) s.Write(keys::FaxCentre, *o.centreHz);
  if (o.deviationHz) s.Write(keys::FaxDeviation, *o.deviationHz);
  if (o.png) s.Write(keys::SavePng, "TRUE");
  if (o.straighten) s.Write(keys::Straighten, "TRUE");
}

// Settings files are read the same in every locale: no decimal comma.
std::string DecimalText(double value) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(static_cast<const char*>(text), end);
}

void ApplyTelexOptions(const DecodeOptions& o, ISettings& s) {
  if (o.baud > 0) s.Write(keys::TelexBaud, DecimalText(o.baud));
  if (o.shiftHz > 0) s.Write(keys::TelexShift, DecimalText(o.shiftHz));
}

CaptureConfig InputConfig(const std::string& input) {
  CaptureConfig c;
  if (input == "-") {
    c.kind = CaptureConfig::Kind::Stream;
    c.streamFd = STDIN_FILENO;
  } else {
    c.kind = CaptureConfig::Kind::File;
    c.filePath = input;
  }
  c.paced = false;
  c.closeWaitMs = 0;
  return c;
}

std::string FolderPrefix(const std::string& dir) {
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}

// Tells how far a long decode has come, once a minute of audio, and the
// fax tuning the enhanced demodulator found, once a reception.
class Progress {
 public:
  explicit Progress(bool quiet) : quiet_(quiet) {}
  void Block(const CReception& r) {
    seconds_ += kFramesPerBlock / kSampleRate;
    if (quiet_) return;
    if (seconds_ % 60 == 0)
      std::fprintf(stderr, "corvo-decode: %ld min of audio decoded\n", seconds_ / 60);
    const std::string tuning = r.FaxTuningText();
    if (!tuning.empty() && tuning_.empty())
      std::fprintf(stderr, "corvo-decode: fax tuning %s\n", tuning.c_str());
    tuning_ = tuning;
  }

 private:
  bool quiet_;
  long seconds_ = 0;
  std::string tuning_;
};

void Start(CReception& r, const DecodeOptions& o) {
  switch (o.mode) {
    case DecodeMode::Telex:
      r.OnToolsTelexdecoder();
      if (o.noInvert) r.telex.OnInvert();
      if (o.unshiftOnSpace) r.telex.OnUnshiftOnSpace();
      return;
    case DecodeMode::Navtex:
      r.OnToolsNavtexdecoder();
      return;
    case DecodeMode::Fax:
      break;
  }
  if (o.start == FaxStart::Manual) r.OnFaxReceivefax();
  if (o.start == FaxStart::Auto) r.OnSchedulerAutostart();
  if (o.start == FaxStart::Continuous) {
    r.OnSchedulerAutocontinuous();
    r.OnTimer1();  // the first tick arms the first automatic start
  }
}

// Hands the input over block by block the way the live ticks take it when
// they keep up: a tick converts a block into the ring, the next demodulates
// everything unread, and only then does the next block arrive. Between
// pictures of a continuous reception the next automatic start is armed
// before any more audio is read.
int Run(CReception& r, const DecodeOptions& o) {
  Start(r, o);
  if (!r.AnyReception()) return 1;
  Progress progress(o.quiet);
  for (;;) {
    if (!r.AnyReception()) {
      if (!r.TimerActive) return 0;
      r.OnTimer1();
      if (!r.AnyReception()) return 1;
    }
    if (!r.sc.PumpBlock()) {
      r.OnFaxStopreceiving();  // the input ended: keep what was received
      return r.sc.InputFailed() ? 1 : 0;
    }
    r.OnTimer1();
    r.OnTimer1();
    progress.Block(r);
  }
}

}  // namespace

int RunDecode(const DecodeOptions& o) {
  std::string reason;
  if (!MakeOutputFolder(o.outDir, reason)) {
    std::fprintf(stderr, "corvo-decode: cannot create the folder %s: %s\n", o.outDir.c_str(),
                 reason.c_str());
    return 2;
  }
  MemorySettings settings;
  if (o.mode == DecodeMode::Fax) ApplyFaxOptions(o, settings);
  if (o.mode == DecodeMode::Telex) ApplyTelexOptions(o, settings);
  settings.Write(keys::Demodulator, o.demodulator);
  StderrNotifier notifier("corvo-decode");
  SystemClock clock;
  const bool text = o.mode != DecodeMode::Fax;
  // The PNG copies are the reception's, as in the receiver: a failed one
  // counts among the failed saves.
  auto saved = [text](const std::string& path) {
    if (text) return;
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
  };
  const bool messages = !o.messagesDir.empty();
  HeadlessUi ui(text && !messages ? stdout : nullptr, o.input == "-", saved);
  NavtexSelection selection;
  if (!o.stations.empty()) selection.SetStations(o.stations);
  if (!o.subjects.empty()) selection.SetSubjects(o.subjects);
  std::optional<NavtexMessageOutput> store;
  if (messages) {
    store.emplace(o.messagesDir, selection, clock, notifier, stdout);
    if (!store->Open()) return 2;
    ui.Tap(&*store, &*store);
  }
  CReception reception(settings, notifier, clock, ui);
  reception.DefDir = FolderPrefix(o.outDir);
  reception.saveReceivedText = !text || !o.outDir.empty();
  reception.sc.Configure(InputConfig(o.input));
  const int status = Run(reception, o);
  if (store) store->EndOfReception();
  ui.EndText();
  std::fflush(stdout);
  // A picture, text or message that could not be saved is as lost as
  // unread input.
  const bool everythingSaved =
      ui.FailedSaves() == 0 && (!store || store->FailedWrites() == 0);
  return status == 0 && !everythingSaved ? 1 : status;
}
