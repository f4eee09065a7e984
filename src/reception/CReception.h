#pragma once
// Reception control: starts and ends fax, telex and NAVTEX receptions, runs
// the reception tick, names and saves what was received, and keeps the
// status bar up to date. It owns the capture and the decoding engines; the
// receiver's frame forwards its commands here, and the headless decoder
// drives the same object, so both make the same pictures and texts.

#include <ctime>
#include <string>
#include <vector>

#include "audio/CFFT.h"
#include "audio/CSoundIn.h"
#include "audio/CSpectrumMonitor.h"
#include "common/Clock.h"
#include "common/Notifier.h"
#include "common/Settings.h"
#include "fax/CFaxDemodulator.h"
#include "fax/CLineDecoder.h"
#include "fax/SpectrumSink.h"
#include "reception/EnhancedChains.h"
#include "reception/ReceptionUi.h"
#include "reception/StatusText.h"
#include "sked/TimetableRunner.h"
#include "telex/TelexReceiver.h"

class CReception {
  // The engines call back into reception control through these.
  class EngineHost : public IFaxHost, public ITelexHost {
   public:
    explicit EngineHost(CReception& reception) : r_(reception) {}
    bool IsReceiving() const override { return r_.IsReceiving; }
    void TerminateReception() override { r_.TerminateReception(); }
    void TryAnotherFreq() override;
    void SetFreq() override { r_.runner.SetFreq(); }

   private:
    CReception& r_;
  };
  EngineHost host_{*this};

  // The timetable runner drives reception control through this.
  class RunnerHost : public IRunnerReception {
   public:
    explicit RunnerHost(CReception& reception) : r_(reception) {}
    bool StartAutomaticReception() override;
    void StartTicker() override;
    void StopTicker() override;
    void SlotSkipped(const std::string&, std::time_t) override {}

   private:
    CReception& r_;
  };
  RunnerHost runnerHost_{*this};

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
  // The black and white tones the enhanced fax demodulator found (or was
  // given), "1500/2300 Hz"; empty unless it receives and has found them.
  std::string FaxTuningText() const;

  bool AnyReception() const { return IsReceiving || telex.IsReceivingTelex || telex.IsReceivingNavtex; }

  // --- unattended operation, for the "AutoS&chedule" command ---
  // The receiver and the station database the runner uses (null: none),
  // and "TimeErr" in seconds.
  void SetTuner(ITuner* tuner) { runner.SetTuner(tuner); }
  void SetStationDatabase(CSkedRead* database) { runner.SetStationDatabase(database); }
  void SetTimeErr(long seconds) { runner.SetTimeErr(seconds); }
  // The dialog confirmed with a timetable: `entries` as the dialog lists
  // them (local time, `utcOffsetHours` as the dialog computed it), the
  // duration as entered and the noisy-frequency choice. When `started` is
  // false nothing has changed and `message` says why; otherwise `message`
  // names the entries that are not received, if any.
  RunnerActivation StartTimetable(const std::vector<std::string>& entries, float utcOffsetHours,
                                  int durationMinutes, bool autoTune);
  // The dialog confirmed with "continuous recording".
  void StartContinuous(int durationMinutes, bool autoTune);
  // The command while unattended operation is on, or the dialog cancelled.
  void StopUnattended();
  // The command may be chosen only while no reception of any kind runs.
  bool AutoScheduleEnabled() const { return !AnyReception(); }
  // The pending timetable start (true time) for status field 3.
  std::time_t PendingStart() const { return runner.NewStartTime; }
  // The properties dialog changes these between receptions.
  void SetSpeed(const std::string& speed);
  // "Demodulator": the weak-signal demodulators instead of the standard
  // ones, from the next reception on. Stored in the settings.
  void SetEnhanced(bool on);
  bool Enhanced() const { return enhanced_; }

  // Unattended operation. Its state goes by the names the rest of the
  // receiver knows it by.
  TimetableRunner runner;
  bool& TimerActive = runner.TimerActive;
  bool& NewTimerActive = runner.NewTimerActive;
  bool& ContRec = runner.ContRec;
  int& ContDur = runner.ContDur;
  std::string& FaxLast = runner.FaxLast;
  std::time_t& NewStartTime = runner.NewStartTime;

  // Frame-wide reception state.
  bool IsReceiving = false;
  bool fConnected = false;
  bool Stopped = true;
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
  EnhancedChains enhancedChains;

 private:
  // Tick intervals: a fax reception, unattended operation waiting, telex.
  static constexpr int kFaxTickMs = 1000;
  static constexpr int kRunnerTickMs = 1500;
  static constexpr int kTelexTickMs = 5;

  void ApplyTimetableMarkers();
  void RestoreScopeSize();
  void TakeRunnerState();
  void RunnerStep();
  void RunnerReceptionEnded();
  void StartTelexReception(bool navtex);
  void SavePicture();
  void SaveReceivedImage();
  bool WriteText(const std::string& path, std::string& message);
  void KeepScopeSize();

  bool enhanced_ = false;
  bool receivingEnhanced_ = false;  // the choice as the reception started
  ISettings& settings_;
  INotifier& notifier_;
  const IClock& clock_;
  IReceptionUi& ui_;
};
