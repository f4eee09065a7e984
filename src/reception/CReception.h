#pragma once
// Reception control: starts and ends fax, telex and NAVTEX receptions, runs
// the reception tick, names and saves what was received, and keeps the
// status bar up to date. It owns the capture and the decoding engines; the
// receiver's frame forwards its commands here, and the headless decoder
// drives the same object, so both make the same pictures and texts.

#include <ctime>
#include <string>

#include "audio/CFFT.h"
#include "audio/CSoundIn.h"
#include "audio/CSpectrumMonitor.h"
#include "common/Clock.h"
#include "common/Notifier.h"
#include "common/Settings.h"
#include "fax/CFaxDemodulator.h"
#include "fax/CLineDecoder.h"
#include "fax/SpectrumSink.h"
#include "reception/ReceptionUi.h"
#include "reception/StatusText.h"
#include "telex/TelexReceiver.h"

class CReception {
  // The engines call back into reception control through these.
  class EngineHost : public IFaxHost, public ITelexHost {
   public:
    explicit EngineHost(CReception& reception) : r_(reception) {}
    bool IsReceiving() const override { return r_.IsReceiving; }
    void TerminateReception() override { r_.TerminateReception(); }
    // Changing to another frequency needs a receiver under control.
    void TryAnotherFreq() override {}
    void SetFreq() override {}

   private:
    CReception& r_;
  };
  EngineHost host_{*this};

 public:
  CReception(ISettings& settings, INotifier& notifier, const IClock& clock, IReceptionUi& ui);
  CReception(const CReception&) = delete;
  CReception& operator=(const CReception&) = delete;

  // The program is closing: a reception in progress ends and is saved, but
  // nothing is opened and unattended operation does not go on.
  void Shutdown();

  // Reads the reception settings, as the frame does when it is created.
  void ReadSettings();

  // --- commands ---
  void OnFaxReceivefax();
  void OnSchedulerAutostart();
  void OnSchedulerAutocontinuous();
  void OnFaxStopreceiving();
  void OnToolsTelexdecoder();
  void OnToolsNavtexdecoder();
  void OnPictureSkewleft();
  void OnPictureSkewright();
  void OnConfigurationFilter();
  void OnViewTuningscope();

  // The reception tick.
  void OnTimer1();

  void TerminateReception();
  void SetStatusBar();
  // The signal meter: a receiver's reply to a signal-strength poll, shown in
  // status field 6 as a bar (or the model name when it holds no reading).
  void OnSignalReply(const std::string& reply);
  // What the status bar and the status dialog describe.
  ReceptionFlags StatusFlags() const;

  bool AnyReception() const { return IsReceiving || telex.IsReceivingTelex || telex.IsReceivingNavtex; }
  // The properties dialog changes these between receptions.
  void SetSpeed(const std::string& speed);

  // Frame-wide reception state.
  bool IsReceiving = false;
  bool fConnected = false;
  bool Stopped = true;
  bool TimerActive = false;
  bool ContRec = false;
  int ContDur = 0;
  std::string FaxLast;
  std::time_t NewStartTime = 0;
  std::string name;              // the file saved last
  unsigned long Faxlen = 0;
  bool Saved = false;
  bool bExit = false;            // the program is closing: save, open nothing
  int interval = 1000;           // the tick's interval in milliseconds
  std::string DefDir;            // the working folder, ending in "/"
  std::string RadioType = "NONE";
  // The headless decoder writes received texts only when asked to.
  bool saveReceivedText = true;

  CSoundIn sc;
  CFFT fft;
  CSpectrumMonitor spectrum;
  SpectrumMonitorSink spectrumSink;
  CLineDecoder decoder;
  CFaxDemodulator demod;
  CTelexReceiver telex;

 private:
  // Tick intervals: a fax reception, unattended operation waiting, telex.
  static constexpr int kFaxTickMs = 1000;
  static constexpr int kRunnerTickMs = 1500;
  static constexpr int kTelexTickMs = 5;

  void ApplyTimetableMarkers();
  void RestoreScopeSize();
  void RunnerStep();
  void StartTelexReception(bool navtex);
  void SavePicture();
  void SaveReceivedImage();
  bool WriteText(const std::string& path, std::string& message);
  void KeepScopeSize();

  ISettings& settings_;
  INotifier& notifier_;
  const IClock& clock_;
  IReceptionUi& ui_;
};
