// Reception driven through the frame's commands, in this process, from
// recordings played in a tenth of their length (STORMGLASS_TIME_SCALE).

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "support/TempFolder.h"
#include "support/ScopedEnv.h"
#include "app/CaptureSelection.h"
#include "app/FrameReceptionUi.h"
#include "app/Ids.h"
#include "app/Ticker.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/dialogs/CSystat.h"
#include "app/picture/corvoDoc.h"
#include "app/telex/corvotlxDoc.h"
#include "app/telex/corvotlxView.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/Renderer.h"
#include "siggen/WavFileSink.h"

namespace {

const std::string kDemo = SG_BINARY_DIR "/data/demo-fax.wav";
const std::string kNavtexText =
    "ZCZC EA01\r\nGALE WARNING 1205 UTC: SW 8 TO 9.\r\nVIS 2 NM.\r\nNNNN\r\n";

corvoFrame& Frame() {
  return *App().GetMainFrame();
}
CReception& R() {
  return *Frame().reception;
}

void Command(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(&Frame());
  Frame().GetEventHandler()->ProcessEvent(command);
}

// What the update handlers make of a command; an item nobody disables is
// enabled, one nobody checks is unchecked.
struct ItemState {
  bool enabled;
  bool checked;
  bool operator==(const ItemState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ItemState& s) {
  return out << (s.enabled ? "enabled" : "disabled") << ", "
             << (s.checked ? "checked" : "unchecked");
}
ItemState StateOf(int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(&Frame());
  Frame().GetEventHandler()->ProcessEvent(event);
  return {!event.GetSetEnabled() || event.GetEnabled(),
          event.GetSetChecked() && event.GetChecked()};
}

constexpr ItemState kOn{true, false}, kOff{false, false}, kOnChecked{true, true},
    kOffChecked{false, true};

struct Expected {
  int id;
  ItemState state;
};
void ExpectStates(const std::vector<Expected>& expected, const char* when) {
  for (const Expected& e : expected) EXPECT_EQ(StateOf(e.id), e.state) << when << ": " << e.id;
}

std::string Folder() {
  return TestHome() + "/nimbusrx/";
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.insert(entry.path().string());
  return files;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

wxDocument* DocumentFor(const std::string& path) {
  for (wxDocument* doc : App().m_docManager->GetDocumentsVector())
    if (doc->GetFilename() == PathToWx(path)) return doc;
  return nullptr;
}

// A NAVTEX broadcast cut to whole capture blocks.
void WriteNavtexRecording(const std::string& path) {
  std::string error;
  const auto broadcast =
      siggen::NavtexBroadcast::Create({}, "GALE WARNING 1205 UTC: SW 8 TO 9.\nVIS 2 NM.", error);
  ASSERT_TRUE(broadcast) << error;
  std::vector<std::int16_t> samples = siggen::RenderToVector(*broadcast, {});
  samples.resize(samples.size() / 88200 * 88200);
  siggen::WavFileSink wav;
  ASSERT_TRUE(wav.Open(path, 44100) && wav.Write(samples.data(), samples.size()) && wav.Close());
}

class ReceptionCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().messages.clear();
    source_ = ReadAudioSource(*App().config);
    before_ = FilesIn(Folder());
  }

  void TearDown() override {
    Command(ID_STOP);
    R().decoder.ScopeVisible = true;
    // Stopping leaves continuous mode set; only the timetable dialog clears it.
    R().ContRec = false;
    WriteAudioSource(*App().config, source_);
    App().m_docManager->CloseDocuments(true);
    RunEventsUntil([] { return false; }, 100);
    for (const std::string& file : NewFiles()) std::filesystem::remove(file);
  }

  // The recording from its start, whatever was received from it before.
  void Listen(const std::string& recording) {
    WriteAudioSource(*App().config, {CaptureSource::File, "", recording});
    R().sc.Configure(App().CaptureConfiguration());
  }

  std::vector<std::string> NewFiles() const {
    std::vector<std::string> files;
    for (const std::string& file : FilesIn(Folder()))
      if (!before_.count(file)) files.push_back(file);
    return files;
  }

  ScopedEnv fast_{"STORMGLASS_TIME_SCALE", "0.1"};
  AudioSourceChoice source_;
  std::set<std::string> before_;
  TempFolder temp_;
};

}  // namespace

TEST_F(ReceptionCommands, WhileAFaxIsReceivedItsCommandsFollow) {
  const std::vector<Expected> idle = {{ID_RECIEVE, kOn},
                                      {ID_STOP, kOff},
                                      {ID_TELEX, kOn},
                                      {ID_NAVTEX, kOn},
                                      {ID_AUTOSTART, kOn},
                                      {ID_AUTOCONTINOUS, kOn},
                                      {ID_TUNINGSCOPE, kOffChecked},
                                      {ID_UNSHIFTNOW, kOff},
                                      {ID_UNSHIFTONSPACE, kOff},
                                      {ID_INVERT, kOffChecked},
                                      {ID_STATUS, kOn},
                                      {ID_SKEWLEFT, kOn},
                                      {ID_FILTER, kOn}};
  ExpectStates(idle, "idle");

  Listen(kDemo);
  Command(ID_RECIEVE);
  ASSERT_TRUE(R().IsReceiving);
  ExpectStates({{ID_RECIEVE, kOffChecked},
                {ID_STOP, kOn},
                {ID_TELEX, kOff},
                {ID_NAVTEX, kOff},
                {ID_AUTOSTART, kOn},
                {ID_AUTOCONTINOUS, kOffChecked},
                {ID_TUNINGSCOPE, kOnChecked},
                {ID_UNSHIFTNOW, kOff},
                {ID_INVERT, kOffChecked}},
               "receiving a fax");
  EXPECT_TRUE(Frame().tk->IsRunning());
  EXPECT_EQ(Frame().tk->interval, 100);  // 1000 ms, a tenth of it
  EXPECT_TRUE(Frame().scope->IsShown());
  EXPECT_TRUE(Frame().Frfft->IsShown());
  EXPECT_FALSE(Frame().tlxwin->IsShown());

  // The monitor switch hides the monitors and brings them back; a fax
  // reception shows no Telex Window.
  Command(ID_TUNINGSCOPE);
  EXPECT_FALSE(R().decoder.ScopeVisible);
  EXPECT_FALSE(Frame().scope->IsShown());
  EXPECT_FALSE(Frame().Frfft->IsShown());
  EXPECT_EQ(StateOf(ID_TUNINGSCOPE), kOn);
  Command(ID_TUNINGSCOPE);
  EXPECT_TRUE(Frame().scope->IsShown());
  EXPECT_FALSE(Frame().tlxwin->IsShown());

  // No tick has run: the reception ends with nothing to keep.
  Command(ID_STOP);
  EXPECT_FALSE(R().AnyReception());
  EXPECT_FALSE(Frame().tk->IsRunning());
  EXPECT_FALSE(Frame().scope->IsShown());
  ExpectStates(idle, "stopped");
  EXPECT_TRUE(NewFiles().empty());
}

TEST_F(ReceptionCommands, AFaxStoppedByHandIsSavedAndShown) {
  Listen(kDemo);
  Command(ID_RECIEVE);
  ASSERT_TRUE(RunEventsUntil([] { return R().decoder.pixy > 20; }, 20000));
  EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(2), "Connected");
  Command(ID_STOP);
  EXPECT_FALSE(R().AnyReception());
  EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(2), "IDLE");

  const std::vector<std::string> saved = NewFiles();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(R().name, saved[0]);
  EXPECT_EQ(saved[0].substr(saved[0].size() - 4), ".dib");
  auto* doc = dynamic_cast<corvoDoc*>(DocumentFor(saved[0]));
  ASSERT_NE(doc, nullptr) << "the picture was not opened";
  EXPECT_EQ(doc->m_hDIB.GetWidth(), 1280);
  EXPECT_EQ(static_cast<unsigned long>(doc->m_hDIB.GetHeight()), R().Faxlen - 2);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ReceptionCommands, APictureThatCannotBeSavedIsReportedWithoutWaitingForAnyone) {
  const wxString workingFolder = App().DefDir;
  App().DefDir = PathToWx(temp_ / "gone/");
  Listen(kDemo);
  Command(ID_RECIEVE);
  ASSERT_TRUE(RunEventsUntil([] { return R().decoder.pixy > 10; }, 20000));
  const size_t documents = App().m_docManager->GetDocumentsVector().size();
  Command(ID_STOP);
  App().DefDir = workingFolder;

  EXPECT_FALSE(R().AnyReception());
  EXPECT_FALSE(R().Saved);
  EXPECT_EQ(App().m_docManager->GetDocumentsVector().size(), documents);
  EXPECT_TRUE(Messages().messages.empty()) << "a modal box would stall an unattended station";
  EXPECT_NE(Frame().GetStatusBar()->GetStatusText(0).Find(PathToWx(temp_ / "gone/")), wxNOT_FOUND);
  wxDialog* window = Frame().receptionUi->SaveFailureWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsShown());
  EXPECT_FALSE(window->IsModal());
  EXPECT_EQ(window->GetTitle(), "Message");
  auto* text = dynamic_cast<wxStaticText*>(window->FindWindow("message"));
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetLabel().Find("gone"), wxNOT_FOUND);

  // A second failure uses the same window.
  Frame().receptionUi->SaveFailed("second failure");
  EXPECT_EQ(Frame().receptionUi->SaveFailureWindow(), window);
  EXPECT_EQ(text->GetLabel(), "second failure");
  ClickButton(*window, wxID_OK);
  EXPECT_TRUE(RunEventsUntil([] { return Frame().receptionUi->SaveFailureWindow() == nullptr; }));
}

// Unattended: each picture is saved, none is opened, and the next automatic
// start follows without anyone.
TEST_F(ReceptionCommands, ContinuousReceptionSavesEachPictureAndWaitsForTheNext) {
  Listen(kDemo);
  const size_t documents = App().m_docManager->GetDocumentsVector().size();
  Command(ID_AUTOCONTINOUS);
  EXPECT_TRUE(R().ContRec);
  EXPECT_TRUE(R().TimerActive);
  EXPECT_EQ(Frame().tk->interval, 150);
  ASSERT_TRUE(RunEventsUntil([&] { return !NewFiles().empty(); }, 40000));
  ASSERT_TRUE(RunEventsUntil([] { return R().IsReceiving && R().decoder.AutoStartEngaged; }, 5000));
  EXPECT_EQ(NewFiles().size(), 1u);
  EXPECT_EQ(App().m_docManager->GetDocumentsVector().size(), documents);
  EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(3), "AutoContinous");
  EXPECT_EQ(StateOf(ID_AUTOCONTINOUS), kOffChecked);
  Command(ID_STOP);
  EXPECT_FALSE(R().AnyReception());
  EXPECT_FALSE(R().TimerActive);
  EXPECT_FALSE(Frame().tk->IsRunning());
}

class NavtexReception : public ReceptionCommands, public ::testing::WithParamInterface<bool> {};

// With the tuning scope switched off the monitors stay hidden and decoding
// runs all the same.
TEST_P(NavtexReception, TheMessageIsShownLiveThenSavedAndOpened) {
  const bool monitors = GetParam();
  WriteNavtexRecording(temp_ / "navtex.wav");
  Listen(temp_ / "navtex.wav");
  R().decoder.ScopeVisible = monitors;
  Command(ID_NAVTEX);
  ASSERT_TRUE(R().telex.IsReceivingNavtex);
  ExpectStates({{ID_NAVTEX, kOffChecked},
                {ID_TELEX, kOff},
                {ID_RECIEVE, kOff},
                {ID_STOP, kOn},
                {ID_UNSHIFTNOW, kOff},
                {ID_UNSHIFTONSPACE, kOff},
                {ID_INVERT, kOffChecked}},
               "NAVTEX");
  EXPECT_EQ(Frame().tk->interval, 1);
  EXPECT_EQ(Frame().tlxwin->IsShown(), monitors);
  EXPECT_EQ(Frame().scope->IsShown(), monitors);
  EXPECT_EQ(Frame().tlxwin->GetStatusBar()->GetStatusText(0), "Navtex Receiving.....");
  EXPECT_EQ(Frame().tctrl->GetValue(), "");

  wxTextCtrl& window = *Frame().tctrl;
  ASSERT_TRUE(RunEventsUntil([&] { return window.GetValue().Contains("NNNN\n"); }, 30000))
      << window.GetValue();
  EXPECT_EQ(Frame().tlxwin->GetStatusBar()->GetStatusText(1), "LOCKED    ");
  Command(ID_STOP);
  EXPECT_FALSE(Frame().tlxwin->IsShown());

  const std::vector<std::string> saved = NewFiles();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].substr(saved[0].size() - 4), ".txt");
  const std::string bytes = ReadFile(saved[0]);
  EXPECT_EQ(bytes.substr(0, kNavtexText.size()), kNavtexText);
  EXPECT_EQ(bytes, R().telex.tlxbuffer());
  // The window shows a line end where the file has carriage return and line feed.
  wxString shown = ToWx(bytes);
  shown.Replace("\r\n", "\n");
  EXPECT_EQ(window.GetValue(), shown);

  auto* doc = dynamic_cast<corvotlxDoc*>(DocumentFor(saved[0]));
  ASSERT_NE(doc, nullptr) << "the text was not opened";
  auto* view = dynamic_cast<corvotlxView*>(doc->GetFirstView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->frame->GetTitle(), "Telex Viewer");
  EXPECT_EQ(view->textsw->GetValue(), ToWx(bytes));
}

INSTANTIATE_TEST_SUITE_P(Monitors, NavtexReception, ::testing::Bool(),
                         [](const auto& monitors) { return monitors.param ? "Shown" : "Hidden"; });

TEST_F(ReceptionCommands, TelexStartsWithAFreshToolStripAndItsOptionsWork) {
  Listen(kDemo);
  for (int start = 0; start < 2; ++start) {
    Frame().tctrl->ChangeValue("left over");
    Command(ID_TELEX);
    ASSERT_TRUE(R().telex.IsReceivingTelex);
    EXPECT_EQ(Frame().tctrl->GetValue(), "");
    wxStatusBar* status = Frame().tlxwin->GetStatusBar();
    EXPECT_EQ(status->GetStatusText(0), "Telex Receiving.....");
    EXPECT_EQ(status->GetStatusText(1), "SEEKING    ");
    wxToolBar* strip = Frame().tlxwin->GetToolBar();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetToolsCount(), 3u);
    EXPECT_EQ(strip->GetToolBitmapSize(), wxSize(24, 24));
    EXPECT_TRUE(strip->GetToolState(ID_INVERT));
    ExpectStates({{ID_TELEX, kOffChecked},
                  {ID_NAVTEX, kOff},
                  {ID_STOP, kOn},
                  {ID_UNSHIFTNOW, kOn},
                  {ID_UNSHIFTONSPACE, kOn},
                  {ID_INVERT, kOnChecked}},
                 "telex");

    Command(ID_INVERT);
    EXPECT_FALSE(R().telex.telex.fTTYInvert);
    EXPECT_EQ(StateOf(ID_INVERT), kOn);
    Command(ID_UNSHIFTONSPACE);
    EXPECT_EQ(StateOf(ID_UNSHIFTONSPACE), kOnChecked);
    Command(ID_UNSHIFTONSPACE);
    EXPECT_FALSE(R().telex.telex.fShiftOnSpace);
    Command(ID_STOP);
    EXPECT_FALSE(R().AnyReception());
    EXPECT_EQ(StateOf(ID_INVERT).enabled, false);
    EXPECT_FALSE(Frame().tlxwin->IsShown());
    RunEventsUntil([] { return false; }, 300);
    EXPECT_FALSE(Frame().tlxwin->IsShown()) << "after events";
  }
  EXPECT_TRUE(NewFiles().empty());  // nothing was received
}

TEST_F(ReceptionCommands, TheTelexWindowShowsReceivedBytesReadably) {
  Frame().receptionUi->PrepareTelexWindow();
  for (unsigned char c : std::string("ZCZC\r\nGALE\a|#*\rX\xfb\x0bY\n"))
    Frame().receptionUi->TelexText().PutChar(c);
  EXPECT_EQ(Frame().tctrl->GetValue(), wxString(L"ZCZC\nGALE\u2407|#*\nX\u00fb\u240bY\n"));
  EXPECT_EQ(Frame().tctrl->GetInsertionPoint(), Frame().tctrl->GetLastPosition());
}

TEST_F(ReceptionCommands, TheStatusDialogDescribesTheReception) {
  R().decoder.ioc = "288";
  WhenModal<CSystat> driver([](CSystat& d) {
    EXPECT_EQ(d.GetTitle(), "Status");
    const std::pair<int, const char*> values[] = {{ID_CONNECTION, "IDLE"},
                                                  {ID_AUTOSTART, "Idle"},
                                                  {ID_AUTOSCHED, "Idle"},
                                                  {ID_NEXTFAX, "Normal Receive"},
                                                  {ID_BUFFERSIZE, "19 Minutes"}};
    for (auto [id, text] : values)
      EXPECT_EQ(static_cast<wxTextCtrl*>(d.FindWindow(id))->GetValue(), text) << id;
    ClickButton(d, wxID_OK);
    return true;
  });
  Command(ID_STATUS);
  R().decoder.ioc = "576";
  EXPECT_EQ(driver.runs, 1);
}

TEST_F(ReceptionCommands, SkewAndFilterChangeTheDemodulatorAndTheSettings) {
  const int skew = R().demod.skew;
  Command(ID_SKEWLEFT);
  EXPECT_EQ(R().demod.skew, skew + 20);
  EXPECT_EQ(App().config->ReadLong(keys::SSkew), skew + 20);
  EXPECT_EQ(Frame().GetSkew()->GetValue(), wxString::Format("%i", (skew + 20 - 8670060) / 20));
  Command(ID_SKEWRIGHT);
  Command(ID_SKEWRIGHT);
  EXPECT_EQ(R().demod.skew, skew - 20);
  EXPECT_EQ(Frame().GetSkew()->GetValue(), wxString::Format("%i", (skew - 20 - 8670060) / 20));
  Command(ID_SKEWLEFT);
  EXPECT_EQ(App().config->ReadLong(keys::SSkew), skew);

  const bool filter = R().demod.bFilter;
  Command(ID_FILTER);
  EXPECT_EQ(R().demod.bFilter, !filter);
  EXPECT_EQ(App().config->Read(keys::FILTER), filter ? "FALSE" : "TRUE");
  EXPECT_EQ(StateOf(ID_FILTER).checked, !filter);
  Command(ID_FILTER);
  EXPECT_EQ(R().demod.bFilter, filter);
}

TEST_F(ReceptionCommands, APictureChoosesPhotoOrChartReception) {
  wxImage picture(1280, 20);
  ASSERT_TRUE(picture.SaveFile(temp_ / "chart.dib", wxBITMAP_TYPE_BMP));
  ASSERT_NE(App().m_docManager->CreateDocument(PathToWx(temp_ / "chart.dib"), wxDOC_SILENT),
            nullptr);
  EXPECT_EQ(StateOf(ID_WIDE), kOnChecked);
  EXPECT_EQ(StateOf(ID_NARROW), kOn);
  Command(ID_NARROW);
  EXPECT_EQ(R().decoder.Bandwidth, "CHART");
  EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(1), "CHART");
  EXPECT_EQ(StateOf(ID_NARROW), kOnChecked);
  EXPECT_EQ(StateOf(ID_WIDE), kOn);
  EXPECT_EQ(App().config->Read(keys::Bandwidth), "PHOTO");  // read at start only
  Command(ID_WIDE);
  EXPECT_EQ(R().decoder.Bandwidth, "PHOTO");
  EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(1), "PHOTO");
  App().m_docManager->CloseDocuments(true);
  EXPECT_EQ(StateOf(ID_NARROW), kOff);
}
