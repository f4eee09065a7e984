#pragma once
// The receiver's main frame: owner of the reception state, the monitor
// windows ("Frequency", "Tuning Scope", "Telex Window"), the status bar and
// the toolbar. Its handlers stay thin and live in files by topic:
//   corvoFrame.cpp        construction, shutdown, command routing
//   FrameWindow.cpp       status bar, toolbar, monitor windows, move/size, help, drop
//   FrameStatus.cpp       the status bar fields of reception
//   FrameConfigure.cpp    reception properties, audio source
//   FrameCanvas.cpp       picture windows
//   FrameReception.cpp    fax, telex and NAVTEX reception commands and the tick
//   FrameRadio.cpp        receiver control commands
//   FrameAutomation.cpp   timetable and database commands

#include <wx/datetime.h>
#include <wx/docmdi.h>
#include <wx/image.h>

#include <memory>

class FileSettings;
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
  void RecreateToolbar();
  void SetStatusBar();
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
  wxImage m_hDIB;
  // The receiver controller's own handle on "NIMBUSRX".
  std::unique_ptr<FileSettings> radioProfile;

  wxString OSString;
  int OSMajor = 0;
  int OSMinor = 0;

  // Reception state.
  bool IsReceiving = false;
  bool IsReceivingTelex = false;
  bool IsReceivingNavtex = false;
  bool StartToneDetected = false;
  bool AutoStartEngaged = false;
  bool AutoStartReceiving = false;
  int PixelGeometry = 0;
  wxString sioc = "NULL";
  bool TimerActive = false;
  bool TimerCapture = false;
  bool NewTimerActive = false;
  bool ContRec = false;
  int NewTimerSequence = 0;
  int ContDur = 0;
  wxString NextFax;
  bool offenflg = false;
  int Palette_no = 0;
  wxString modulation = "FM";
  int FaxX = 1280;
  int FaxY = 2400;
  int fudge = 0;
  bool bFirstTimeIn = true;
  bool First = true;
  unsigned char* p_HoldFax = nullptr;
  bool storescan = true;
  bool stoptone = true;
  bool WritePixel = false;
  bool ishigh = true;
  bool ScopeVisible = true;
  bool autoflg = true;
  bool RecyclePending = false;
  bool bExit = false;
  wxString Modem = "Halyard";
  int midpt = 40;
  bool RadioOn = false;
  wxDateTime NewStartTime;

  // From the settings.
  bool RadioActive = false;
  bool bRadio = false;
  bool bFilter = false;
  wxString ridID;
  int skew = 8672620;
  int lowpass = 500;
  int highpass = 30;
  int smallx = 1;
  wxString ioc = "576";
  wxString speed = "120";
  wxString Bandwidth = "PHOTO";
  bool ActiveBypass = false;
  bool StrictAutostart = true;

 private:
  void CreateStatusFields();
  void AcceptDroppedFiles();
  void LoadFrameIcon();
  void CreateMonitorWindows();
  void ReadReceptionSettings();

  // Window events.
  void OnMove(wxMoveEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnHelp(wxHelpEvent& event);
  void OnRightUp(wxMouseEvent& event);

  // Configuration.
  void OnConfigure(wxCommandEvent& event);
  void OnConfigureAudioSource(wxCommandEvent& event);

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

  // Timetable and database.
  void OnSchedulerTimer(wxCommandEvent& event);
  void OnUpdateSchedulerTimer(wxUpdateUIEvent& event);
  void OnToolsWeatherfaxschedulerdatabase(wxCommandEvent& event);

  // Commands whose work is not available yet stay visible but disabled.
  void OnUpdateNotYetAvailable(wxUpdateUIEvent& event);

  wxDECLARE_CLASS(corvoFrame);
  wxDECLARE_EVENT_TABLE();
};
