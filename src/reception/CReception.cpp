#include "reception/CReception.h"

#include "common/SettingsKeys.h"
#include "reception/FaxTuningSetting.h"
#include "reception/SignalMeter.h"
#include "reception/Skew.h"

CReception::CReception(ISettings& settings, INotifier& notifier, const IClock& clock,
                       IReceptionUi& ui)
    : runner(clock, runnerHost_),
      sc(notifier),
      spectrum(fft),
      spectrumSink(spectrum, &ui.Frequency()),
      decoder(host_, runner.TrueClock(), settings),
      demod(sc, host_, decoder, &spectrumSink),
      telex(fft, TelexSurfaces{ui.Frequency(), ui.Scope()},
            TelexSinks{ui.TelexText(), ui.TelexStatus(), host_}),
      enhancedChains(sc, host_, decoder, demod, &spectrumSink, telex, ui.TelexStatus()),
      settings_(settings),
      notifier_(notifier),
      clock_(clock),
      ui_(ui) {
  ReadSettings();
}

void CReception::Shutdown() {
  bExit = true;
  ui_.StopTicker();
  OnFaxStopreceiving();
}

void CReception::ReadSettings() {
  decoder.lowpass = static_cast<unsigned int>(settings_.ReadLong(keys::Lowpass));
  decoder.highpass = static_cast<unsigned int>(settings_.ReadLong(keys::Highpass));
  decoder.FaxY = settings_.ReadLong(keys::Smallx) == 1 ? 2400 : 4800;
  decoder.stoptone = settings_.ReadLong(keys::Wkstop) != 0;
  decoder.ioc = settings_.Read(keys::Ioc);
  SetSpeed(settings_.Read(keys::Speed));
  decoder.Bandwidth = settings_.Read(keys::Bandwidth);
  decoder.modulation = settings_.Read(keys::Modulation);
  decoder.StrictAutostart = settings_.Read(keys::StrictAutostart) == "TRUE";
  demod.bFilter = settings_.Read(keys::FILTER) != "FALSE";
  demod.skew = static_cast<int>(settings_.ReadLong(keys::SSkew));
  RadioType = settings_.Read(keys::RadioType);
  enhanced_ = settings_.Read(keys::Demodulator) == "ENHANCED";
}

void CReception::SetEnhanced(bool on) {
  enhanced_ = on;
  settings_.Write(keys::Demodulator, on ? "ENHANCED" : "STANDARD");
}

void CReception::SetSpeed(const std::string& speed) {
  decoder.speed = speed;
  demod.speed = speed;
}

ReceptionFlags CReception::StatusFlags() const {
  ReceptionFlags f;
  f.IsReceiving = IsReceiving;
  f.AutoStartEngaged = decoder.AutoStartEngaged;
  f.AutoStartReceiving = decoder.AutoStartReceiving;
  f.TimerActive = TimerActive;
  f.NewTimerActive = NewTimerActive;
  f.ContRec = ContRec;
  f.NewStartTime = NewStartTime;
  f.now = clock_.Now();
  f.Enhanced = enhanced_;
  f.FaxTuning = FaxTuningText();
  return f;
}

std::string CReception::FaxTuningText() const {
  if (!IsReceiving || !receivingEnhanced_ || !enhancedChains.fax.TuningFound()) return "";
  return faxtuning::TuningText(enhancedChains.fax.Tuning());
}

void CReception::SetStatusBar() {
  ui_.SetStatusField(1, decoder.Bandwidth);
  ui_.SetStatusField(2, IsReceiving ? "Connected" : "IDLE");
  ui_.SetStatusField(3, ReceptionStateText(StatusFlags()));
  ui_.SetStatusField(4, decoder.ioc);
  ui_.SetStatusField(5, decoder.speed);
  ui_.SetStatusField(6, RadioType == "NONE" ? "Manual Tuning" : RadioType);
}

void CReception::OnSignalReply(const std::string& reply) {
  const auto strength = ParseSignalReply(reply);
  if (!strength) {
    ui_.SetStatusField(6, RadioType);
    return;
  }
  decoder.SigStr = *strength;
  ui_.SetStatusField(6, SignalBar(*strength));
}

void CReception::OnTimer1() {
  SetStatusBar();
  if (Stopped) return;
  if (IsReceiving) {
    if (receivingEnhanced_)
      enhancedChains.fax.PLL();
    else
      demod.PLL();
  }
  if (telex.IsReceivingTelex || telex.IsReceivingNavtex) telex.PLLTelex(sc);
  if (AnyReception()) return;
  RunnerStep();
}

void CReception::RunnerStep() { runner.Step(); }

void CReception::OnPictureSkewleft() {
  demod.skew = SkewLeft(demod.skew);
  settings_.Write(keys::SSkew, demod.skew);
}

void CReception::OnPictureSkewright() {
  demod.skew = SkewRight(demod.skew);
  settings_.Write(keys::SSkew, demod.skew);
}

void CReception::OnConfigurationFilter() {
  demod.bFilter = !demod.bFilter;
  settings_.Write(keys::FILTER, demod.bFilter ? "TRUE" : "FALSE");
}

void CReception::OnViewTuningscope() {
  if (decoder.ScopeVisible) {
    decoder.ScopeVisible = false;
    ui_.HideMonitors();
  } else if (AnyReception()) {
    decoder.ScopeVisible = true;
    ui_.ShowMonitors(!IsReceiving);
  }
}
