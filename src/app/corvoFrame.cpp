#include "app/corvoFrame.h"

#include <wx/cshelp.h>
#include <wx/html/helpctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/CaptureSelection.h"
#include "app/CommandLine.h"
#include "app/FileSettings.h"
#include "app/FrameReceptionUi.h"
#include "app/Ids.h"
#include "app/Ticker.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/navtex/FrameNavtex.h"
#include "app/radio/FrameTuner.h"
#include "app/radio/ReceiverRadio.h"
#include "sked/CSkedRead.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"

wxIMPLEMENT_CLASS(corvoFrame, wxDocMDIParentFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(corvoFrame, wxDocMDIParentFrame)
  EVT_MENU(ID_RECIEVE, corvoFrame::OnFaxReceivefax)
  EVT_UPDATE_UI(ID_RECIEVE, corvoFrame::OnUpdateFaxReceivefax)
  EVT_MENU(ID_STOP, corvoFrame::OnFaxStopreceiving)
  EVT_UPDATE_UI(ID_STOP, corvoFrame::OnUpdateFaxStopreceiving)
  EVT_MENU(ID_AUTOSTART, corvoFrame::OnSchedulerAutostart)
  EVT_UPDATE_UI(ID_AUTOSTART, corvoFrame::OnUpdateSchedulerAutostart)
  EVT_MENU(ID_AUTOCONTINOUS, corvoFrame::OnSchedulerAutocontinuous)
  EVT_UPDATE_UI(ID_AUTOCONTINOUS, corvoFrame::OnUpdateSchedulerAutocontinuous)
  EVT_MENU(ID_STATUS, corvoFrame::OnFaxReceivestatus)
  EVT_MENU(ID_SKEWLEFT, corvoFrame::OnPictureSkewleft)
  EVT_MENU(ID_SKEWRIGHT, corvoFrame::OnPictureSkewright)
  EVT_MENU(ID_TUNINGSCOPE, corvoFrame::OnViewTuningscope)
  EVT_UPDATE_UI(ID_TUNINGSCOPE, corvoFrame::OnUpdateViewTuningscope)
  EVT_MENU(ID_FILTER, corvoFrame::OnConfigurationFilter)
  EVT_UPDATE_UI(ID_FILTER, corvoFrame::OnUpdateConfigurationFilter)
  EVT_MENU(ID_AUTOSCHEDULE, corvoFrame::OnSchedulerTimer)
  EVT_UPDATE_UI(ID_AUTOSCHEDULE, corvoFrame::OnUpdateSchedulerTimer)
  EVT_MENU(ID_DATABASE, corvoFrame::OnToolsWeatherfaxschedulerdatabase)
  EVT_MENU(ID_PROPERTIES, corvoFrame::OnConfigure)
  EVT_MENU(ID_TELEX, corvoFrame::OnToolsTelexdecoder)
  EVT_UPDATE_UI(ID_TELEX, corvoFrame::OnUpdateToolsTelexdecoder)
  EVT_MENU(ID_NAVTEX, corvoFrame::OnToolsNavtexdecoder)
  EVT_UPDATE_UI(ID_NAVTEX, corvoFrame::OnUpdateToolsNavtexdecoder)
  EVT_MENU(ID_UNSHIFTNOW, corvoFrame::OnUnshiftNow)
  EVT_UPDATE_UI(ID_UNSHIFTNOW, corvoFrame::OnUpdateUnshiftNow)
  EVT_MENU(ID_UNSHIFTONSPACE, corvoFrame::OnUnshiftOnSpace)
  EVT_UPDATE_UI(ID_UNSHIFTONSPACE, corvoFrame::OnUpdateUnshiftOnSpace)
  EVT_MENU(ID_INVERT, corvoFrame::OnInvert)
  EVT_UPDATE_UI(ID_INVERT, corvoFrame::OnUpdateInvert)

  EVT_MENU(ID_SETRADIO, corvoFrame::OnConfigurationSetradio)
  EVT_UPDATE_UI(ID_SETRADIO, corvoFrame::OnUpdateConfigurationSetradio)
  EVT_BUTTON(ID_SETRADIO, corvoFrame::OnConfigurationSetradio)
  EVT_MENU(ID_ATTEN, corvoFrame::OnConfigurationAttenuatesignal)
  EVT_UPDATE_UI(ID_ATTEN, corvoFrame::OnUpdateConfigurationAttenuatesignal)
  EVT_BUTTON(ID_ATTEN, corvoFrame::OnConfigurationAttenuatesignal)
  EVT_MENU(ID_VOLUP, corvoFrame::OnConfigurationIncreasevolume)
  EVT_UPDATE_UI(ID_VOLUP, corvoFrame::OnUpdateConfigurationIncreasevolume)
  EVT_BUTTON(ID_VOLUP, corvoFrame::OnConfigurationIncreasevolume)
  EVT_MENU(ID_VOLDOWN, corvoFrame::OnConfigurationLowervolume)
  EVT_UPDATE_UI(ID_VOLDOWN, corvoFrame::OnUpdateConfigurationLowervolume)
  EVT_BUTTON(ID_VOLDOWN, corvoFrame::OnConfigurationLowervolume)
  EVT_MENU(ID_DOWN1K, corvoFrame::OnConfigurationTunedown1khz)
  EVT_UPDATE_UI(ID_DOWN1K, corvoFrame::OnUpdateConfigurationTunedown1khz)
  EVT_BUTTON(ID_DOWN1K, corvoFrame::OnConfigurationTunedown1khz)
  EVT_MENU(ID_UP1K, corvoFrame::OnConfigurationTuneup1khz)
  EVT_UPDATE_UI(ID_UP1K, corvoFrame::OnUpdateConfigurationTuneup1khz)
  EVT_BUTTON(ID_UP1K, corvoFrame::OnConfigurationTuneup1khz)
  EVT_MENU(ID_DOWN100, corvoFrame::OnConfigurationTunedown100hz)
  EVT_UPDATE_UI(ID_DOWN100, corvoFrame::OnUpdateConfigurationTunedown100hz)
  EVT_BUTTON(ID_DOWN100, corvoFrame::OnConfigurationTunedown100hz)
  EVT_MENU(ID_UP100, corvoFrame::OnConfigurationTuneup100hz)
  EVT_UPDATE_UI(ID_UP100, corvoFrame::OnUpdateConfigurationTuneup100hz)
  EVT_BUTTON(ID_UP100, corvoFrame::OnConfigurationTuneup100hz)
  EVT_MENU(ID_POWER, corvoFrame::OnConfigurationPoweronoff)
  EVT_UPDATE_UI(ID_POWER, corvoFrame::OnUpdateConfigurationPoweronoff)
  EVT_BUTTON(ID_POW, corvoFrame::OnConfigurationPoweronoff)
  EVT_TEXT(ID_SSB, corvoFrame::OnChangeSsb)
  EVT_COMBOBOX(ID_FREQCOMBO, corvoFrame::OnUpdateFreq)
  EVT_COMBOBOX(ID_STNCOMBO, corvoFrame::OnChangeStation)
  EVT_MENU(ID_RADIO, corvoFrame::OnChangeRadioType)

  EVT_TEXT(ID_SKEWVAL, corvoFrame::OnUpdateSkewval)
  EVT_TIMER(ID_RADIOPOLL, corvoFrame::OnTimer)
  EVT_UPDATE_UI(ID_TICK, corvoFrame::OnTimer1)
  EVT_RIGHT_UP(corvoFrame::OnRightUp)
  EVT_HELP(wxID_ANY, corvoFrame::OnHelp)
  EVT_MOVE(corvoFrame::OnMove)
  EVT_SIZE(corvoFrame::OnSize)

  EVT_MENU(ID_AUDIOSOURCE, corvoFrame::OnConfigureAudioSource)

  // The picture and printing commands: disabled until
  // their work is wired in, and the picture commands while no picture is
  // open. Document and view handlers come first in the routing, so they
  // take over as soon as they exist.
  EVT_UPDATE_UI(wxID_PRINT_SETUP, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(wxID_COPY, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_UNDO, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_DEFLEFT, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_ROTRIGHT, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_ROTLEFT, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_FLIP, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_TRIMEDGE, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_FIXBREAK, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_TRIMEND, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_ZOOMIN, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_ZOOMOUT, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_NORMAL, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_COLOUR, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_CLEAN, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_GLOBALHIST, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_DELETE, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_WORKINGFOLDER, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_NARROW, corvoFrame::OnUpdateNotYetAvailable)
  EVT_UPDATE_UI(ID_WIDE, corvoFrame::OnUpdateNotYetAvailable)
wxEND_EVENT_TABLE();
// clang-format on

corvoFrame::corvoFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos, const wxSize& size, long style)
    : wxDocMDIParentFrame(manager, parent, id, title, pos, size, style, "myFrame"),
      notifier([]() -> INotifier& { return wxGetApp().Notifier(); }) {
  m_help = new wxHtmlHelpController(wxHF_DEFAULT_STYLE, this);
  OSString = wxGetOsDescription();
  wxGetOsVersion(&OSMajor, &OSMinor);
  rtk = new wxTimer(this, ID_RADIOPOLL);
  LoadFrameIcon();
  tk = new Ticker(this);
  StartupPause(1000);
  CreateStatusFields();
  RecreateToolbar();
  AcceptDroppedFiles();
  ISettings& settings = *wxGetApp().config;
  radio = std::make_unique<ReceiverRadio>(settings);
  skd = std::make_unique<CSkedRead>(PathFromWx(wxGetApp().WorkDir));
  RadioActive = settings.Read(keys::RadioPresent) != "NO";
  bRadio = settings.Read(keys::RadioType) != "NONE";
  CreateMonitorWindows();
  Frfft->SetHelpText("This Tuning scope breaks up the sound into it's component frequencies. ");
  scope->SetHelpText(
      "The Tuning scope combines a graphic tuning display of reception quality with a blank page "
      "(black) when  receiving a new weather fax. During reception of a new weather fax, the "
      "picture "
      "appears progressively in this area as incoming information is processed by Stormglass.");
  tlxwin->SetHelpText(
      "The Telex monitor allows you to see the incoming Telex and adjust the tuning parameters via "
      "the toolbar.");
  const std::string bypass = settings.Read(keys::Bypass);
  ActiveBypass = !bypass.empty() && bypass[0] != '0';
  bFirstTimeIn = true;
  CreateReception();
  SetStatusBar();
}

// Reception control reads its settings (the pixel clock, the filter, the
// index, speed, pass band and stop tone ...) as it is created.
void corvoFrame::CreateReception() {
  receptionUi = std::make_unique<FrameReceptionUi>(*this);
  reception = std::make_unique<CReception>(*wxGetApp().config, notifier, clock, *receptionUi);
  reception->decoder.scope = &receptionUi->Scope();
  tuner = std::make_unique<FrameTuner>(*this);
  reception->SetTuner(tuner.get());
  reception->SetStationDatabase(skd.get());
  reception->SetTimeErr(wxGetApp().timeErr);
  PrepareReception();
  CreateNavtex();
}

// The message store lives in the working folder, as the received texts do.
void corvoFrame::CreateNavtex() {
  receptionUi->Tap(nullptr, nullptr);
  navtex.reset();
  navtex = std::make_unique<FrameNavtex>(*this, *wxGetApp().config, reception->DefDir, clock,
                                         [this] { return reception->telex.IsReceivingNavtex; });
  receptionUi->Tap(&navtex->Live(), &navtex->Live());
}

void corvoFrame::PrepareReception() {
  const CaptureConfig capture = wxGetApp().CaptureConfiguration();
  // A recording goes on where it stopped only while the source stays the same.
  if (capture != reception->sc.Config()) reception->sc.Configure(capture);
  std::string folder = PathFromWx(wxGetApp().DefDir);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  reception->DefDir = folder;
}

void corvoFrame::SetStatusBar() {
  reception->SetStatusBar();
}

void corvoFrame::SetBandwidth(const std::string& bandwidth) {
  reception->decoder.Bandwidth = bandwidth;
  receptionUi->SetStatusField(1, bandwidth);
}

corvoFrame::~corvoFrame() {
  // The receiver is closed first (its last commands are sent before the
  // line is released). A reception in progress ends here and is saved;
  // nothing is opened any more.
  rtk->Stop();
  radio.reset();
  receptionUi->Closing();
  reception->Shutdown();
  receptionUi->Tap(nullptr, nullptr);
  navtex.reset();
  reception->decoder.scope = nullptr;
  reception.reset();
  receptionUi.reset();
  delete tk;
  tk = nullptr;
  for (wxFrame** monitor : {&Frfft, &scope, &tlxwin}) {
    delete *monitor;
    *monitor = nullptr;
  }
  tctrl = nullptr;
  delete rtk;
  rtk = nullptr;
  corvoApp& app = wxGetApp();
  app.ToolBox = nullptr;
  app.m_statboxCustom = nullptr;
  if (app.provider) app.provider->SetHelpController(nullptr);
  delete m_help;
  m_help = nullptr;
  if (app.m_mainFrame == this) app.m_mainFrame = nullptr;
}

void corvoFrame::OnUpdateNotYetAvailable(wxUpdateUIEvent& event) {
  event.Enable(false);
}
