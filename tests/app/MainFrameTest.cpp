#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GuiSupport.h"
#include "app/FrameReceptionUi.h"
#include "app/Ids.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"

namespace {

corvoFrame& Frame() {
  return *App().GetMainFrame();
}

std::string SettingsFile() {
  std::ifstream in(TestHome() + "/.NIMBUSRX");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the update handlers say about a command: enabled, disabled or no
// opinion (no handler on the route).
enum class Update { Enabled, Disabled, NoHandler };

Update UpdateOf(int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(&Frame());
  Frame().GetEventHandler()->ProcessEvent(event);
  if (!event.GetSetEnabled()) return Update::NoHandler;
  return event.GetEnabled() ? Update::Enabled : Update::Disabled;
}

}  // namespace

TEST(MainFrame, TitleNameAndClass) {
  EXPECT_EQ(Frame().GetTitle(), "Stormglass 9.04c USB ");
  EXPECT_EQ(Frame().GetName(), "myFrame");
  EXPECT_STREQ(Frame().GetClassInfo()->GetClassName(), L"corvoFrame");
  EXPECT_EQ(wxTheApp->GetTopWindow(), &Frame());
  EXPECT_TRUE(Frame().IsShown());
}

TEST(MainFrame, AFreshUserGetsTheProgramFolderInTheSettings) {
  const std::string folder = TestHome() + "/nimbusrx/";
  EXPECT_EQ(App().config->Read(keys::WD), folder);
  EXPECT_EQ(App().config->Read(keys::DefaultDirectory), folder);
  const std::string file = SettingsFile();
  EXPECT_NE(file.find("WD=" + folder), std::string::npos) << file;
  EXPECT_NE(file.find("DefaultDirectory=" + folder), std::string::npos) << file;
  EXPECT_EQ(App().WorkDir, PathToWx(folder));
}

TEST(MainFrame, TheProgramFolderIsSeeded) {
  for (const char* name : {"corvo.htb", "splash.jpg", "corvo.xpm", "Stormglass 8"})
    EXPECT_TRUE(std::filesystem::is_regular_file(TestHome() + "/nimbusrx/" + name)) << name;
}

TEST(MainFrame, TheIconsComeFromTheProgramFolder) {
  EXPECT_TRUE(Frame().GetIcons().GetIcon(wxDefaultSize).IsOk());
  // Picture windows are notebook pages here and show no icon of their own,
  // but their icon file is a real picture.
  EXPECT_TRUE(wxImage(TestHome() + "/nimbusrx/Stormglass 8", wxBITMAP_TYPE_XPM).IsOk());
}

TEST(MainFrame, SevenStatusFields) {
  wxStatusBar* bar = Frame().GetStatusBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetFieldsCount(), 7);
  const int widths[] = {-1, 50, 60, 80, 30, 30, 100};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bar->GetStatusWidth(i), widths[i]) << i;
  const char* idle[] = {"PHOTO", "IDLE", "Idle", "576", "120", "Manual Tuning"};
  for (int i = 1; i < 7; ++i) EXPECT_EQ(bar->GetStatusText(i), idle[i - 1]) << i;
}

TEST(MainFrame, TheStatusBarFollowsTheReceptionState) {
  corvoFrame& f = Frame();
  CReception& r = *f.reception;
  auto idle = [&r] {
    r.IsReceiving = r.ContRec = r.TimerActive = false;
    r.decoder.AutoStartEngaged = r.decoder.AutoStartReceiving = r.decoder.NewTimerActive = false;
    r.NewTimerActive = false;
  };
  struct Case {
    std::function<void(CReception&)> state;
    const char* connection;
    const char* automation;
  } cases[] = {
      {[](CReception&) {}, "IDLE", "Idle"},
      {[](CReception& g) { g.IsReceiving = true; }, "Connected", "Receiving"},
      {[](CReception& g) { g.IsReceiving = g.decoder.AutoStartEngaged = true; }, "Connected",
       "Waiting"},
      {[](CReception& g) {
         g.IsReceiving = g.decoder.AutoStartEngaged = g.decoder.AutoStartReceiving = true;
       },
       "Connected", "AutoStarted"},
      {[](CReception& g) { g.ContRec = g.TimerActive = true; }, "IDLE", "AutoContinous"},
      {[](CReception& g) {
         g.TimerActive = g.NewTimerActive = true;
         g.NewStartTime = wxDateTime(17, wxDateTime::May, 2011, 14, 5, 9).GetTicks();
       },
       "IDLE", "14:5:9"},
      {[](CReception& g) {
         g.TimerActive = g.NewTimerActive = true;
         g.NewStartTime = wxDateTime(1, wxDateTime::Jan, 1999, 0, 0, 0).GetTicks();
       },
       "IDLE", "LastFax"},
  };
  for (const Case& c : cases) {
    idle();
    c.state(r);
    f.SetStatusBar();
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(2), c.connection) << c.automation;
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(3), c.automation);
  }
  idle();
  r.RadioType = "IC-PCR1000";
  r.decoder.Bandwidth = "CHART";
  f.SetStatusBar();
  EXPECT_EQ(f.GetStatusBar()->GetStatusText(6), "IC-PCR1000");
  EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), "CHART");
  r.RadioType = "NONE";
  r.decoder.Bandwidth = "PHOTO";
  f.SetStatusBar();
}

TEST(MainFrame, ReceptionSettingsAreReadAtStart) {
  const CReception& r = *Frame().reception;
  EXPECT_EQ(r.demod.skew, 8672620);
  EXPECT_EQ(r.decoder.lowpass, 500u);
  EXPECT_EQ(r.decoder.highpass, 30u);
  EXPECT_TRUE(r.decoder.stoptone);
  EXPECT_EQ(r.decoder.ioc, "576");
  EXPECT_EQ(r.decoder.speed, "120");
  EXPECT_EQ(r.demod.speed, "120");
  EXPECT_EQ(r.decoder.Bandwidth, "PHOTO");
  EXPECT_FALSE(Frame().ActiveBypass);
  EXPECT_EQ(r.decoder.modulation, "FM");
  EXPECT_TRUE(r.decoder.StrictAutostart);
  EXPECT_EQ(r.decoder.FaxY, 2400);
  EXPECT_FALSE(Frame().RadioActive);
  EXPECT_FALSE(r.demod.bFilter);
  EXPECT_EQ(r.decoder.sioc, "NULL");
  EXPECT_EQ(Frame().Modem, "Halyard");
  EXPECT_EQ(r.telex.trace.midpt, 40u);
  EXPECT_TRUE(r.decoder.ScopeVisible);
  EXPECT_EQ(r.DefDir, TestHome() + "/nimbusrx/");
  // The fax preview draws on the "Tuning Scope".
  EXPECT_EQ(r.decoder.scope, &Frame().receptionUi->Scope());
}

TEST(MainFrame, TheThreeHiddenMonitorWindows) {
  struct Expected {
    wxFrame* window;
    const char* title;
    wxPoint position;
    wxSize size;
  } monitors[] = {
      {Frame().Frfft, "Frequency", {10, 240}, {200, 93}},
      {Frame().scope, "Tuning Scope", {145, 120}, {320, 635}},
      {Frame().tlxwin, "Telex Window", {475, 120}, {320, 635}},
  };
  for (const Expected& m : monitors) {
    ASSERT_NE(m.window, nullptr) << m.title;
    EXPECT_EQ(m.window->GetTitle(), m.title);
    EXPECT_EQ(m.window->GetName(), "Receive Monitor") << m.title;
    EXPECT_EQ(m.window->GetParent(), &Frame()) << m.title;
    EXPECT_FALSE(m.window->IsShown()) << m.title;
    EXPECT_EQ(m.window->GetSize(), m.size) << m.title;
    for (long flag : {wxCAPTION, wxRESIZE_BORDER, wxFRAME_FLOAT_ON_PARENT, wxFRAME_TOOL_WINDOW,
                      wxFRAME_NO_TASKBAR})
      EXPECT_TRUE(m.window->HasFlag(flag)) << m.title << " " << flag;
  }
  EXPECT_EQ(Frame().Frfft->GetHelpText(),
            "This Tuning scope breaks up the sound into it's component frequencies. ");
  EXPECT_NE(Frame().scope->GetHelpText().Find("(black) when  receiving"), wxNOT_FOUND);
  EXPECT_EQ(
      Frame().tlxwin->GetHelpText(),
      "The Telex monitor allows you to see the incoming Telex and adjust the tuning parameters "
      "via the toolbar.");
  ASSERT_NE(Frame().tlxwin->GetStatusBar(), nullptr);
  EXPECT_EQ(Frame().tlxwin->GetStatusBar()->GetFieldsCount(), 2);
  ASSERT_NE(Frame().tctrl, nullptr);
  EXPECT_TRUE(Frame().tctrl->IsMultiLine());
  EXPECT_EQ(Frame().tctrl->GetValue(), "Waiting for data....\n");
}

TEST(MainFrame, MovingAndResizingAreWrittenAtOnce) {
  Frame().Move(40, 30);
  EXPECT_TRUE(RunEventsUntil([] { return App().config->ReadLong(keys::PTX) == 40; }));
  EXPECT_EQ(App().config->ReadLong(keys::PTY), 30);
  Frame().SetSize(640, 420);
  EXPECT_TRUE(RunEventsUntil([] { return App().config->ReadLong(keys::CX) == 640; }));
  EXPECT_EQ(App().config->ReadLong(keys::CY), 420);
  EXPECT_NE(SettingsFile().find("CX=640"), std::string::npos);
  Frame().SetSize(10, 10, 600, 400);
  EXPECT_TRUE(RunEventsUntil([] {
    return App().config->ReadLong(keys::PTX) == 10 && App().config->ReadLong(keys::CY) == 400;
  }));
}

TEST(MainFrame, TheToolBoxCommandShowsAndHidesIt) {
  ASSERT_NE(App().ToolBox, nullptr);
  const bool shownBefore = App().bToolbox;
  wxCommandEvent toggle(wxEVT_MENU, ID_TOOLBOX);
  Frame().GetEventHandler()->ProcessEvent(toggle);
  EXPECT_EQ(App().bToolbox, !shownBefore);
  EXPECT_EQ(App().ToolBox->IsShown(), !shownBefore);
  wxUpdateUIEvent check(ID_TOOLBOX);
  Frame().GetEventHandler()->ProcessEvent(check);
  EXPECT_EQ(check.GetChecked(), !shownBefore);
  Frame().GetEventHandler()->ProcessEvent(toggle);
  EXPECT_EQ(App().bToolbox, shownBefore);
}

TEST(MainFrame, AClosedToolBoxIsRebuiltByItsCommand) {
  ASSERT_NE(App().FindToolBox(), nullptr);
  App().FindToolBox()->Destroy();
  ASSERT_TRUE(RunEventsUntil([] { return App().FindToolBox() == nullptr; }));
  EXPECT_EQ(App().ToolBox, nullptr);
  EXPECT_EQ(App().m_statboxCustom, nullptr);
  wxCommandEvent toggle(wxEVT_MENU, ID_TOOLBOX);
  Frame().GetEventHandler()->ProcessEvent(toggle);
  ASSERT_NE(App().FindToolBox(), nullptr);
  EXPECT_EQ(App().ToolBox, App().FindToolBox());
  EXPECT_TRUE(App().ToolBox->IsShown());
  EXPECT_TRUE(App().bToolbox);
  EXPECT_NE(App().m_statboxCustom, nullptr);
}

// Picture commands need a picture; none is open here. The receiver commands
// wait for a receiver that is switched on.
TEST(MainFrame, CommandsWhoseWorkIsMissingAreDisabled) {
  const int pending[] = {
      ID_SETRADIO,      ID_UP1K,         ID_DOWN1K,   ID_UP100,   ID_DOWN100,    ID_VOLUP,
      ID_VOLDOWN,       ID_POWER,        ID_ATTEN,    wxID_PRINT, wxID_PREVIEW,
      wxID_PRINT_SETUP, ID_UNDO,    ID_ROTRIGHT,   ID_ROTLEFT,
      ID_FLIP,          ID_TRIMEDGE,     ID_FIXBREAK, ID_TRIMEND, ID_DEFLEFT,    ID_ZOOMIN,
      ID_ZOOMOUT,       ID_NORMAL,       ID_COLOUR,   ID_CLEAN,   ID_GLOBALHIST, ID_DELETE,
      ID_WORKINGFOLDER, wxID_COPY,       ID_NARROW,   ID_WIDE};
  for (int id : pending) EXPECT_EQ(UpdateOf(id), Update::Disabled) << id;
}

TEST(MainFrame, WorkingCommandsStayAvailable) {
  for (int id : std::initializer_list<int>{ID_PROPERTIES, ID_AUDIOSOURCE, wxID_EXIT,
                                           wxID_HELP_CONTENTS, ID_INDEX, ID_RECIEVE, ID_TELEX,
                                           ID_NAVTEX, ID_AUTOSTART, ID_AUTOCONTINOUS, ID_STATUS,
                                           ID_SKEWLEFT, ID_SKEWRIGHT, ID_FILTER})
    EXPECT_NE(UpdateOf(id), Update::Disabled) << id;
  EXPECT_EQ(UpdateOf(wxID_OPEN), Update::Enabled);
}

TEST(MainFrame, ADroppedFileIsRemembered) {
  Frame().Drop("/tmp/dropped.dib");
  EXPECT_EQ(App().HoldDoc, "/tmp/dropped.dib");
}

TEST(MainFrame, TheCaptureSourceFollowsTheSettings) {
  EXPECT_EQ(App().CaptureConfiguration().kind, CaptureConfig::Kind::Demodulator);
}
