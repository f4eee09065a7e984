// Starting receptions: fax by hand, at the next start tone, continuously;
// telex and NAVTEX.
#include "common/SettingsKeys.h"
#include "reception/CReception.h"
#include "reception/FaxTuningSetting.h"
#include "reception/TelexRateSettings.h"

namespace {
constexpr int kSettleMs = 2000;  // the capture settles before decoding starts
}  // namespace

// The "Tuning Scope" takes the size the user gave it in the last reception.
void CReception::RestoreScopeSize() {
  ui_.Scope().SetClientSize(static_cast<int>(settings_.ReadLong(keys::TuneX)),
                            static_cast<int>(settings_.ReadLong(keys::TuneY)));
}

// A timetable entry's markers choose the index and speed; a later marker
// wins over an earlier one.
void CReception::ApplyTimetableMarkers() {
  struct Marker {
    const char* text;
    bool isIoc;
    const char* value;
  };
  static const Marker markers[] = {{"@I2", true, "288"}, {"@I5", true, "576"},
                                   {"@S6", false, "60"}, {"@S2", false, "240"},
                                   {"@S1", false, "120"}, {"@S9", false, "90"}};
  for (const Marker& m : markers) {
    if (FaxLast.find(m.text) == std::string::npos) continue;
    if (m.isIoc)
      decoder.ioc = m.value;
    else
      SetSpeed(m.value);
  }
}

void CReception::OnFaxReceivefax() {
  std::fill(decoder.faxstore, decoder.faxstore + CLineDecoder::FaxX, 0u);
  if (IsReceiving) return;
  IsReceiving = true;
  fConnected = true;
  decoder.Interupted = false;
  spectrum.Reset();
  TakeRunnerState();
  if (decoder.NewTimerActive) ApplyTimetableMarkers();
  if (!sc.Open()) {
    IsReceiving = false;
    fConnected = false;
    return;
  }
  demod.ResetForReception();
  enhancedChains.fax.SetTuning(faxtuning::ManualTuning(settings_, notifier_));
  enhancedChains.fax.Reset();
  receivingEnhanced_ = enhanced_;
  ui_.Wait(kSettleMs);
  decoder.ResetForReception();
  demod.skew = static_cast<int>(settings_.ReadLong(keys::SSkew));
  RestoreScopeSize();
  if (decoder.ScopeVisible) ui_.ShowMonitors(false);
  interval = kFaxTickMs;
  ui_.StartTicker(interval);
  Stopped = false;
  IDrawSurface& scope = ui_.Scope();
  scope.DefaultPenAndBrush();
  scope.Rectangle(0, 0, 320, 35);
  scope.Text("Initialising Communications", 5, 5);
}

void CReception::OnSchedulerAutostart() {
  decoder.StartToneDetected = false;
  decoder.AutoStartEngaged = true;
  decoder.AutoStartReceiving = false;
  // A picture that ended at the stop tone leaves the line groups at an
  // averaged line. Waiting for the next picture stores every line; begun
  // with an averaged line, it would hear the rest of that stop tone and end
  // at once, and with it continuous reception.
  decoder.storescan = true;
  OnFaxReceivefax();
  decoder.testcycle = 0;
}

void CReception::OnSchedulerAutocontinuous() {
  decoder.StartToneDetected = false;
  decoder.AutoStartEngaged = false;
  decoder.AutoStartReceiving = false;
  runner.StartContinuous();
}

void CReception::OnToolsTelexdecoder() { StartTelexReception(false); }

void CReception::OnToolsNavtexdecoder() { StartTelexReception(true); }

void CReception::StartTelexReception(bool navtex) {
  std::fill(decoder.faxstore, decoder.faxstore + CLineDecoder::FaxX, 0u);
  decoder.StartToneDetected = decoder.AutoStartEngaged = decoder.AutoStartReceiving = false;
  ui_.Wait(kSettleMs);
  decoder.ResetForReception();
  RestoreScopeSize();
  ui_.PrepareTelexWindow();
  if (decoder.ScopeVisible) ui_.ShowMonitors(true);
  ui_.Scope().SetClientSize(320, 40);
  interval = kTelexTickMs;
  ui_.StartTicker(interval);
  Stopped = false;
  receivingEnhanced_ = enhanced_;
  telex.UseSampleDecoder(nullptr);
  if (navtex)
    telex.StartNavtex(sc.IsDemodulator());
  else
    telex.StartTelex();
  if (receivingEnhanced_)
    telex.UseSampleDecoder(navtex ? &enhancedChains.StartNavtex(sc.IsDemodulator())
                                  : &enhancedChains.StartTelex(
                                        telex.telex, ReadTelexRateAndShift(settings_, notifier_)));
  if (!sc.Open()) {
    IsReceiving = false;
    TerminateReception();
  }
}
