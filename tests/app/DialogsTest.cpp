#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/dialogs/CAbout.h"
#include "app/dialogs/CAudioSource.h"
#include "app/dialogs/CSystat.h"
#include "common/SettingsKeys.h"
#include "support/TempFolder.h"

namespace {

std::vector<wxString> Texts(wxWindow& parent) {
  std::vector<wxString> texts;
  for (wxWindow* child : parent.GetChildren())
    if (auto* label = dynamic_cast<wxStaticText*>(child)) texts.push_back(label->GetLabel());
  return texts;
}

}  // namespace

TEST(StatusDialog, ShowsItsSixValues) {
  CSystat status(App().GetMainFrame(), wxID_ANY, "Status", wxPoint(150, 150));
  status.m_connection = "IDLE";
  status.m_autostart = "Idle";
  status.m_timer = "Active";
  status.m_next_fax = "Normal Receive";
  status.m_bufsize = "21 Minutes";
  status.m_demodulator = "Enhanced";
  status.TransferDataToWindow();
  struct {
    int id;
    const char* value;
  } rows[] = {{ID_CONNECTION, "IDLE"},
              {ID_AUTOSTART, "Idle"},
              {ID_AUTOSCHED, "Active"},
              {ID_NEXTFAX, "Normal Receive"},
              {ID_BUFFERSIZE, "21 Minutes"},
              {ID_DEMODSTATUS, "Enhanced"}};
  for (const auto& row : rows) {
    auto* box = static_cast<wxTextCtrl*>(status.FindWindow(row.id));
    ASSERT_NE(box, nullptr) << row.id;
    EXPECT_EQ(box->GetValue(), row.value);
    EXPECT_FALSE(box->IsEditable());
  }
  EXPECT_EQ(Texts(status), (std::vector<wxString>{"Connection", "AutoStart", "AutoSched",
                                                  "Next fax", "Buffer Size", "Demodulator"}));
  EXPECT_NE(status.FindWindow(wxID_OK), nullptr);
}

TEST(AboutBox, PictureAndTwoLinesAndNoButtons) {
  CAbout about(App().GetMainFrame(), wxID_ANY, "About");
  EXPECT_EQ(about.GetTitle(), "About");
  EXPECT_NE(dynamic_cast<wxStaticBitmap*>(about.FindWindow(ID_STATICBITMAP)), nullptr);
  EXPECT_EQ(Texts(about),
            (std::vector<wxString>{"Stormglass USB 9.04c", "Weather Fax Imaging system"}));
  for (wxWindow* child : about.GetChildren()) EXPECT_EQ(dynamic_cast<wxButton*>(child), nullptr);
}

TEST(AboutBox, TheAboutCommandShowsIt) {
  WhenModal<CAbout> driver([](CAbout& about) {
    EXPECT_EQ(about.GetTitle(), "About");
    EXPECT_EQ(about.GetParent(), App().GetMainFrame());
    about.EndModal(wxID_CANCEL);
    return true;
  });
  wxCommandEvent show(wxEVT_MENU, wxID_ABOUT);
  App().GetMainFrame()->GetEventHandler()->ProcessEvent(show);
  EXPECT_EQ(driver.runs, 1);
}

TEST(AudioSourceDialog, AFileSourceNeedsAFile) {
  RecordingNotifier notes;
  CAudioSource dialog(App().GetMainFrame(), {CaptureSource::Demodulator, "", ""}, {"Loopback"},
                      notes);
  dialog.TransferDataToWindow();
  static_cast<wxRadioButton*>(dialog.FindWindow(ID_SOURCE_FILE))->SetValue(true);
  EXPECT_FALSE(dialog.TransferDataFromWindow());
  EXPECT_EQ(notes.messages, std::vector<std::string>{"Choose an audio file"});
  EXPECT_EQ(dialog.choice.source, CaptureSource::Demodulator);
}

TEST(AudioSourceDialog, AChosenDeviceIsKeptEvenWhenAbsent) {
  RecordingNotifier notes;
  CAudioSource dialog(App().GetMainFrame(), {CaptureSource::Device, "Old USB card", ""},
                      {"Loopback"}, notes);
  dialog.TransferDataToWindow();
  auto* list = static_cast<wxChoice*>(dialog.FindWindow(ID_DEVICELIST));
  EXPECT_EQ(list->GetStringSelection(), "Old USB card");
  EXPECT_TRUE(list->IsEnabled());
  EXPECT_FALSE(dialog.FindWindow(ID_AUDIOFILE)->IsEnabled());
  EXPECT_TRUE(dialog.TransferDataFromWindow());
  EXPECT_EQ(dialog.choice, (AudioSourceChoice{CaptureSource::Device, "Old USB card", ""}));
}

TEST(AudioSourceDialog, TheCommandStoresTheChoice) {
  TempFolder folder;
  folder.Write("fax.wav", "RIFF");
  ISettings& settings = *App().config;
  WhenModal<CAudioSource> driver([&](CAudioSource& d) {
    static_cast<wxRadioButton*>(d.FindWindow(ID_SOURCE_FILE))->SetValue(true);
    static_cast<wxFilePickerCtrl*>(d.FindWindow(ID_AUDIOFILE))->SetPath(folder / "fax.wav");
    ClickButton(d, wxID_OK);
    return true;
  });
  wxCommandEvent open(wxEVT_MENU, ID_AUDIOSOURCE);
  App().GetMainFrame()->GetEventHandler()->ProcessEvent(open);
  EXPECT_EQ(driver.runs, 1);
  EXPECT_EQ(settings.Read(keys::CaptureSource), "FILE");
  EXPECT_EQ(settings.Read(keys::AudioFile), folder / "fax.wav");
  EXPECT_EQ(App().CaptureConfiguration().kind, CaptureConfig::Kind::File);
  WriteAudioSource(settings, {});
}
