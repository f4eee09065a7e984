// NAVTEX messages in the receiver: a generated NAVTEX recording received
// through the frame's commands fills the "NAVTEX Messages" window as it
// plays; the window made afresh from the store (as at the next start) shows
// the same messages; "NAVTEX Options" keeps its choice in the settings.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "TestBroadcasts.h"
#include "app/CaptureSelection.h"
#include "app/Ids.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/navtex/FrameNavtex.h"
#include "app/navtex/NavtexMessagesWindow.h"
#include "app/navtex/NavtexOptionsDialog.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"
#include "siggen/NavtexBroadcast.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

corvoFrame& Frame() {
  return *App().GetMainFrame();
}
CReception& R() {
  return *Frame().reception;
}

// The event is handled before this returns. For a command that opens a modal dialog, that means
// the dialog has already been answered and closed.
void Command(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(&Frame());
  Frame().GetEventHandler()->ProcessEvent(command);
}

struct Sent {
  const char* identity;
  const char* body;
};
// Sent in this order, so the window lists them the other way round. Station and subject differ in
// each, which lets a single filter letter pick out one message.
const Sent kTraffic[] = {
    {"GA01", "WRECK DANGEROUS TO NAVIGATION IN THE WESTERN APPROACHES"},
    {"OE02", "FORECAST WEST OR SOUTHWEST FOUR OR FIVE OCCASIONALLY SIX"},
    {"KB03", "GALE WARNING WEST SEVEN TO SEVERE GALE NINE LATER"},
};

// The three broadcasts one after the other, cut to whole capture blocks.
void WriteTraffic(const std::string& path) {
  // A failed ASSERT in here leaves only this helper; the test itself carries on with no usable
  // recording and fails later, at the reception.
  BackToBack traffic;
  for (const Sent& s : kTraffic) {
    siggen::NavtexParameters p;
    p.header = std::string("ZCZC ") + s.identity;
    p.phasingSeconds = 4;
    std::string error;
    auto broadcast = siggen::NavtexBroadcast::Create(p, s.body, error);
    ASSERT_TRUE(broadcast) << error;
    // The generated broadcast is moved to the heap because the sequence takes ownership of its
    // parts.
    traffic.Add(std::make_unique<siggen::NavtexBroadcast>(std::move(*broadcast)));
  }
  std::string error;
  ASSERT_TRUE(WriteWholeBlocks(traffic, path, error)) << error;
}

// Asked for afresh each time and not kept, because CreateNavtex() replaces the object that holds
// the window. It is null until the command has opened a window.
NavtexMessagesWindow* Window() {
  return Frame().navtex->Window();
}

// Columns: 0 error mark, 1 time received, 2 station, 3 subject with its description, 4 number, 5
// share of errors, 6 copies.
std::string Cell(long row, int column) {
  return FromWx(Window()->List()->GetItemText(row, column));
}

// Station and subject letter of each row, top down.
std::vector<std::string> Rows() {
  // Column 3 holds "B  Meteorological warnings", of which only the letter is taken: "K", "B" and
  // "03" become "KB03".
  std::vector<std::string> rows;
  for (long row = 0; row < Window()->List()->GetItemCount(); ++row)
    rows.push_back(Cell(row, 2) + Cell(row, 3).substr(0, 1) + Cell(row, 4));
  return rows;
}

// Setting the selection from code sends no event, so the one a user's choice would cause is sent
// by hand.
void Choose(wxChoice* filter, const wxString& letter) {
  filter->SetStringSelection(letter);
  wxCommandEvent chosen(wxEVT_CHOICE, filter->GetId());
  chosen.SetEventObject(filter);
  chosen.SetInt(filter->GetSelection());
  filter->GetEventHandler()->ProcessEvent(chosen);
}

std::string NavtexFolder() {
  return TestHome() + "/nimbusrx/navtex";
}

// The application, its settings and the folder of stored messages are shared by all tests here.
// The audio source is saved and put back, but stored messages stay, so a test must allow for those
// of an earlier one.
class NavtexMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().messages.clear();
    source_ = ReadAudioSource(*App().config);
  }
  void TearDown() override {
    // Reception stops first, while the recording in temp_ still exists; the folder goes only with
    // the fixture. The final wait has a condition that is never met and simply gives pending
    // events 100 ms to run.
    Command(ID_STOP);
    WriteAudioSource(*App().config, source_);
    App().m_docManager->CloseDocuments(true);
    RunEventsUntil([] { return false; }, 100);
  }

  // The source must be in the settings before Configure, which is given the configuration the
  // application derives from them. The recording has to be complete on disk by then.
  void Receive(const std::string& recording) {
    WriteAudioSource(*App().config, {CaptureSource::File, "", recording});
    R().sc.Configure(App().CaptureConfiguration());
    R().decoder.ScopeVisible = false;
    Command(ID_NAVTEX);
    ASSERT_TRUE(R().telex.IsReceivingNavtex);
  }

  ScopedEnv fast_{"STORMGLASS_TIME_SCALE", "0.1"};
  AudioSourceChoice source_;
  TempFolder temp_;
};

// Follows the messages through three stages: listed live, read back from the store by a new
// object, and received a second time. It expects an empty list at the start, so it needs a store
// in which nothing has been filed yet.
TEST_F(NavtexMessages, ReceptionFillsTheWindowLiveAndARestartShowsTheSameMessages) {
  WriteTraffic(temp_ / "traffic.wav");
  Command(ID_NAVTEXMESSAGES);
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->IsShown());
  EXPECT_EQ(Window()->GetTitle(), "NAVTEX Messages");
  EXPECT_EQ(Window()->List()->GetItemCount(), 0);

  Receive(temp_ / "traffic.wav");
  // The first message is listed while the reception still runs.
  ASSERT_TRUE(RunEventsUntil([] { return Window()->List()->GetItemCount() > 0; }, 60000));
  // Shows that the row came from the running feed and not from the end of the reception.
  EXPECT_TRUE(R().telex.IsReceivingNavtex);
  ASSERT_TRUE(RunEventsUntil([] { return Window()->List()->GetItemCount() == 3; }, 60000))
      << ::testing::PrintToString(Rows()) << "\n"
      << R().telex.tlxbuffer();
  Command(ID_STOP);
  const std::vector<std::string> newestFirst = {"KB03", "OE02", "GA01"};
  EXPECT_EQ(Rows(), newestFirst);
  EXPECT_EQ(Cell(0, 3), "B  Meteorological warnings");
  EXPECT_EQ(Cell(0, 5), "0.0%");
  EXPECT_EQ(Cell(0, 6), "1");
  EXPECT_EQ(Cell(0, 0), "");

  // Opening a row (double-click or Enter) shows the message as received.
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, Window()->List()->GetId());
  activated.SetEventObject(Window()->List());
  // Row 1 is OE02, the middle message whichever way the list is sorted.
  activated.m_itemIndex = 1;
  Window()->List()->GetEventHandler()->ProcessEvent(activated);
  ASSERT_NE(Window()->Viewer(), nullptr);
  auto* text = dynamic_cast<wxTextCtrl*>(Window()->Viewer()->FindWindow("text"));
  ASSERT_NE(text, nullptr);
  // The text control gives line ends as "\n", whatever the message was stored with.
  EXPECT_EQ(text->GetValue(),
            "ZCZC OE02\nFORECAST WEST OR SOUTHWEST FOUR OR FIVE OCCASIONALLY SIX\nNNNN");
  EXPECT_FALSE(text->IsEditable());

  // The two filters act together. Station O sent only subject E, so adding A empties the list, and
  // going back to "All" leaves A in force and shows GA01.
  Choose(Window()->StationFilter(), "O");
  EXPECT_EQ(Rows(), std::vector<std::string>{"OE02"});
  Choose(Window()->SubjectFilter(), "A");
  EXPECT_TRUE(Rows().empty());
  Choose(Window()->StationFilter(), "All");
  EXPECT_EQ(Rows(), std::vector<std::string>{"GA01"});

  // As at the next start: the store read from the working folder.
  Frame().CreateNavtex();
  RunEventsUntil([] { return false; }, 100);
  // The old window went with the old object, and the new one makes none until asked.
  EXPECT_EQ(Window(), nullptr);
  Command(ID_NAVTEXMESSAGES);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Rows(), newestFirst);
  EXPECT_TRUE(Messages().messages.empty());

  // The same recording again: every message a repeat, counted, none added.
  Receive(temp_ / "traffic.wav");
  // Row 2 is GA01, sent first, and row 0 is KB03, sent last. Once row 0 counts two copies the
  // whole recording has been through. The rows then stay the same three in the same order, so a
  // repeat does not move a message to the top.
  ASSERT_TRUE(RunEventsUntil([] { return Cell(2, 6) == "2"; }, 60000)) << Cell(2, 6);
  ASSERT_TRUE(RunEventsUntil([] { return Cell(0, 6) == "2"; }, 60000)) << Cell(0, 6);
  EXPECT_EQ(Rows(), newestFirst);
}

// Plants a message file and an unreadable index, then has the store opened again.
TEST_F(NavtexMessages, ADamagedIndexIsReportedAndRebuiltFromTheMessageFiles) {
  const NavtexIdentity id{true, 'V', 'A', 99};
  std::filesystem::create_directories(NavtexFolder());
  // Each stream is a temporary and closes at the end of its statement, so both files are complete
  // before CreateNavtex() reads them.
  std::ofstream(NavtexFolder() + "/" + MessageFileName(id, 1'797'000'000, 0), std::ios::binary)
      << "ZCZC VA99\r\nTE#T\r\nNNNN";  // 1 character lost of 21
  std::ofstream(NavtexFolder() + "/index.txt", std::ios::binary) << "not an index";
  Frame().CreateNavtex();
  const wxString status = Frame().GetStatusBar()->GetStatusText(0);
  EXPECT_TRUE(status.Contains("is damaged")) << status;
  ASSERT_EQ(Messages().messages.size(), 0u) << "no window waits for an answer";
  Command(ID_NAVTEXMESSAGES);
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->GetStatusBar()->GetStatusText(0).Contains("is damaged"));
  // Hides messages other tests may have filed in the same folder.
  Choose(Window()->StationFilter(), "V");
  EXPECT_EQ(Rows(), std::vector<std::string>{"VA99"});
  // The index is unusable and the text holds no time, so the time of reception can only come from
  // the file name.
  EXPECT_EQ(Cell(0, 1), "2026-12-11 14:40:00");
  EXPECT_EQ(Cell(0, 0), "ERRORS");
  // The text has 9 + 2 + 4 + 2 + 4 = 21 characters including line ends; one "#" among them gives
  // 1/21, or 4.8%, enough for the error mark and the red row.
  EXPECT_EQ(Cell(0, 5), "4.8%");
  EXPECT_EQ(Window()->List()->GetItemTextColour(0), *wxRED);
}

// Each answer to the dialog is set up before the command, because the command does not return
// until the dialog has closed.
TEST_F(NavtexMessages, OptionsAreKeptAndSubjectsABDLCannotBeUnchecked) {
  WhenModal<NavtexOptionsDialog> edit([](NavtexOptionsDialog& d) {
    EXPECT_EQ(d.GetTitle(), "NAVTEX Options");
    for (char letter : std::string("ABDL")) {
      EXPECT_TRUE(d.SubjectBox(letter)->GetValue()) << letter;
      EXPECT_FALSE(d.SubjectBox(letter)->IsEnabled()) << letter;
    }
    for (char letter : std::string("CEKZ")) EXPECT_TRUE(d.SubjectBox(letter)->IsEnabled());
    // "None" cannot clear the disabled boxes, so adding E is stored as ABDEL and not as E alone.
    ClickButton(d, d.FindWindow("subject_none")->GetId());
    d.SubjectBox('E')->SetValue(true);
    ClickButton(d, d.FindWindow("station_none")->GetId());
    d.StationBox('G')->SetValue(true);
    d.StationBox('O')->SetValue(true);
    d.EndModal(wxID_OK);
    return true;
  });
  Command(ID_NAVTEXOPTIONS);
  // Without this count, a dialog that never opened would skip all the checks inside the callback
  // unnoticed.
  ASSERT_EQ(edit.runs, 1);
  EXPECT_EQ(App().config->Read(keys::NavtexStations), "GO");
  EXPECT_EQ(App().config->Read(keys::NavtexSubjects), "ABDEL");
  // The running feed takes over the choice at once, not only at the next start.
  EXPECT_EQ(Frame().navtex->Live().Selection().Subjects(), "ABDEL");

  // Cancelled: nothing changes; the boxes show what is kept.
  WhenModal<NavtexOptionsDialog> look([](NavtexOptionsDialog& d) {
    EXPECT_TRUE(d.StationBox('G')->GetValue());
    EXPECT_FALSE(d.StationBox('K')->GetValue());
    EXPECT_TRUE(d.SubjectBox('E')->GetValue());
    EXPECT_FALSE(d.SubjectBox('C')->GetValue());
    // Changes the boxes before cancelling, so that a dialog that stored them anyway would be
    // caught.
    ClickButton(d, d.FindWindow("station_all")->GetId());
    d.EndModal(wxID_CANCEL);
    return true;
  });
  Command(ID_NAVTEXOPTIONS);
  ASSERT_EQ(look.runs, 1);
  EXPECT_EQ(App().config->Read(keys::NavtexStations), "GO");

  // Read again at the next start.
  Frame().CreateNavtex();
  EXPECT_EQ(Frame().navtex->Live().Selection().Stations(), "GO");
  // Puts the shared settings back to all letters and lets a new object read them; otherwise later
  // tests would have messages from other stations rejected.
  App().config->Write(keys::NavtexStations, std::string(kAllLetters));
  App().config->Write(keys::NavtexSubjects, std::string(kAllLetters));
  Frame().CreateNavtex();
}

}  // namespace
