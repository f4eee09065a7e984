#pragma once
// The receiver's main frame: owner of reception control, the monitor
// windows ("Frequency", "Tuning Scope", "Telex Window"), the status bar and
// the toolbar. Its handlers stay thin and live in files by topic:
//   corvoFrame.cpp        construction, shutdown, command routing
//   FrameWindow.cpp       status bar, toolbar, monitor windows, move/size, help, drop
//   FrameConfigure.cpp    reception properties, audio source
//   FrameCanvas.cpp       picture windows
//   FrameReception.cpp    fax, telex and NAVTEX reception commands and the tick
//   FrameRadio.cpp        receiver control commands
//   FrameAutomation.cpp   timetable and database commands

#include <wx/docmdi.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Notifiers.h"
#include "common/Clock.h"

class CReception;
class FrameNavtex;
class CSkedRead;
class FileSettings;
class FrameTuner;
class ReceiverRadio;
class wxComboBox;
class FrameReceptionUi;
class MyCanvas;
class Ticker;
class wxHtmlHelpController;
class wxTextCtrl;
class wxTimer;
class wxTimerEvent;
class wxView;
class wxMDIChildFrame;

class corvoFrame : public wxDocMDIParentFrame {
 public:
  corvoFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
             const wxPoint& pos, const wxSize& size, long style);
  ~corvoFrame() override;

  MyCanvas* CreateCanvas(wxView* view, wxMDIChildFrame* child);
  // The tuning bar of a new toolbox: finds its controls and fills the
  // station and frequency lists; the toolbox going away forgets them.
  void InitialiseToolBox(wxWindow* toolBox);
  void ForgetToolBox();
  // The common tuning step (kilohertz text), also used by timetables.
  void SetFreq(const wxString& kilohertz);
  // Unattended operation from a timetable: the entries (local time,
  // `utcOffset` hours from local time to UTC), the duration as entered and
  // the noisy-frequency choice; `tell` hears what the user must know.
  bool StartTimetable(const std::vector<std::string>& entries, float utcOffset, int duration,
                      bool autoTune, INotifier& tell);
  // The same from a timetable file (empty: "default.skd" of the working
  // folder) with the stored duration and choice, as `corvo --timetable`.
  bool StartTimetableFile(const std::string& path, INotifier& tell);
  void RecreateToolbar();
  // NAVTEX messages made afresh from their store, as at start-up.
  void CreateNavtex();
  void SetStatusBar();
  // The picture documents' photo and chart reception: status bar field 1
  // shows the choice; the settings keep what was read at start.
  void SetBandwidth(const std::string& bandwidth);
  void Drop(const wxString& name);

  wxHtmlHelpController* GetAdvancedHtmlHelpController() { return m_help; }
  wxTextCtrl* GetSkew() { return Skewval; }

  // Windows and timers.
  wxHtmlHelpController* m_help = nullptr;
  Ticker* tk = nullptr;
  wxTimer* rtk = nullptr;
  wxFrame* Frfft = nullptr;
  wxFrame* scope = nullptr;
  wxFrame* tlxwin = nullptr;
  wxTextCtrl* tctrl = nullptr;
  wxTextCtrl* Skewval = nullptr;
  // The receiver controller: its own snapshot of "NIMBUSRX", its line and
  // its worker thread.
  std::unique_ptr<ReceiverRadio> radio;
  // The station database.
  std::unique_ptr<CSkedRead> skd;
  // The receiver as unattended operation tunes it.
  std::unique_ptr<FrameTuner> tuner;
  // The toolbox's tuning controls, while the toolbox exists.
  wxTextCtrl* SSBParm = nullptr;
  wxTextCtrl* FreqInUse = nullptr;
  wxComboBox* RadioStation = nullptr;
  wxComboBox* FreqBox = nullptr;

  wxString OSString;
  int OSMajor = 0;
  int OSMinor = 0;

  // Reception: the capture, the decoders and the reception state live in
  // reception control; the frame forwards its commands to it.
  SystemClock clock;
  ForwardingNotifier notifier;
  std::unique_ptr<FrameReceptionUi> receptionUi;
  std::unique_ptr<CReception> reception;
  // NAVTEX messages: the store fed during NAVTEX receptions and its window.
  std::unique_ptr<FrameNavtex> navtex;

  // The frame's own state.
  int NewTimerSequence = 0;
  wxString NextFax;
  bool offenflg = false;
  int Palette_no = 0;
  bool bFirstTimeIn = true;
  bool First = true;
  bool autoflg = true;  // "AutoSchedule on at Startup", until the program ends
  bool RecyclePending = false;
  wxString Modem = "Halyard";
  // Whether the receiver was opened at start-up lives with the tuning logic
  // (radio->control.RadioOn).
  bool RadioActive = false;
  bool bRadio = false;
  wxString ridID;  // "RadioType" as read for the first picture window
  bool ActiveBypass = false;  // "Low Frequency Mode", until the program ends

 private:
  void CreateStatusFields();
  void AcceptDroppedFiles();
  void LoadFrameIcon();
  void CreateMonitorWindows();
  void CreateReception();
  // Before a reception starts: the capture source of this run (a recording
  // goes on where it stopped while the source stays the same) and the
  // working folder.
  void PrepareReception();
  void ShowSkew();
  void Forward(void (CReception::*command)());
  // Start-up: opens and tunes the receiver for the first picture window.
  void StartRadio();
  void FillStations();
  bool PowerOn() const;

  // Window events.
  void OnMove(wxMoveEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnHelp(wxHelpEvent& event);
  void OnRightUp(wxMouseEvent& event);

  // Configuration.
  void OnConfigure(wxCommandEvent& event);
  void OnConfigureAudioSource(wxCommandEvent& event);
  void ConfigureRadioInterface(bool checked, bool wasOn);

  // Reception.
  void OnFaxReceivefax(wxCommandEvent& event);
  void OnUpdateFaxReceivefax(wxUpdateUIEvent& event);
  void OnFaxStopreceiving(wxCommandEvent& event);
  void OnUpdateFaxStopreceiving(wxUpdateUIEvent& event);
  void OnSchedulerAutostart(wxCommandEvent& event);
  void OnUpdateSchedulerAutostart(wxUpdateUIEvent& event);
  void OnSchedulerAutocontinuous(wxCommandEvent& event);
  void OnUpdateSchedulerAutocontinuous(wxUpdateUIEvent& event);
  void OnFaxReceivestatus(wxCommandEvent& event);
  void OnPictureSkewleft(wxCommandEvent& event);
  void OnPictureSkewright(wxCommandEvent& event);
  void OnViewTuningscope(wxCommandEvent& event);
  void OnUpdateViewTuningscope(wxUpdateUIEvent& event);
  void OnConfigurationFilter(wxCommandEvent& event);
  void OnUpdateConfigurationFilter(wxUpdateUIEvent& event);
  void OnToolsTelexdecoder(wxCommandEvent& event);
  void OnUpdateToolsTelexdecoder(wxUpdateUIEvent& event);
  void OnToolsNavtexdecoder(wxCommandEvent& event);
  void OnUpdateToolsNavtexdecoder(wxUpdateUIEvent& event);
  void OnUnshiftNow(wxCommandEvent& event);
  void OnUpdateUnshiftNow(wxUpdateUIEvent& event);
  void OnUnshiftOnSpace(wxCommandEvent& event);
  void OnUpdateUnshiftOnSpace(wxUpdateUIEvent& event);
  void OnInvert(wxCommandEvent& event);
  void OnUpdateInvert(wxUpdateUIEvent& event);
  void OnUpdateSkewval(wxCommandEvent& event);
  void OnTimer1(wxUpdateUIEvent& event);
  void OnTimer(wxTimerEvent& event);

  // Receiver control.
  void OnConfigurationSetradio(wxCommandEvent& event);
  void OnUpdateConfigurationSetradio(wxUpdateUIEvent& event);
  void OnConfigurationAttenuatesignal(wxCommandEvent& event);
  void OnUpdateConfigurationAttenuatesignal(wxUpdateUIEvent& event);
  void OnConfigurationIncreasevolume(wxCommandEvent& event);
  void OnUpdateConfigurationIncreasevolume(wxUpdateUIEvent& event);
  void OnConfigurationLowervolume(wxCommandEvent& event);
  void OnUpdateConfigurationLowervolume(wxUpdateUIEvent& event);
  void OnConfigurationTunedown1khz(wxCommandEvent& event);
  void OnUpdateConfigurationTunedown1khz(wxUpdateUIEvent& event);
  void OnConfigurationTuneup1khz(wxCommandEvent& event);
  void OnUpdateConfigurationTuneup1khz(wxUpdateUIEvent& event);
  void OnConfigurationTunedown100hz(wxCommandEvent& event);
  void OnUpdateConfigurationTunedown100hz(wxUpdateUIEvent& event);
  void OnConfigurationTuneup100hz(wxCommandEvent& event);
  void OnUpdateConfigurationTuneup100hz(wxUpdateUIEvent& event);
  void OnConfigurationPoweronoff(wxCommandEvent& event);
  void OnUpdateConfigurationPoweronoff(wxUpdateUIEvent& event);
  void OnChangeSsb(wxCommandEvent& event);
  void OnUpdateFreq(wxCommandEvent& event);
  void OnChangeStation(wxCommandEvent& event);
  // "Change Radio Type" belongs to the picture document; this serves it
  // while no picture is open.
  void OnChangeRadioType(wxCommandEvent& event);

  // Timetable and database.
  void OnSchedulerTimer(wxCommandEvent& event);
  void OnUpdateSchedulerTimer(wxUpdateUIEvent& event);
  void OnToolsWeatherfaxschedulerdatabase(wxCommandEvent& event);

  // Commands whose work is not available yet stay visible but disabled.
  void OnUpdateNotYetAvailable(wxUpdateUIEvent& event);

  wxDECLARE_CLASS(corvoFrame);
  wxDECLARE_EVENT_TABLE();
};
