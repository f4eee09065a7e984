#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/dialogs/CFaxConfig.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"

namespace {

wxTextCtrl* Box(wxDialog& d, int id) {
  return static_cast<wxTextCtrl*>(d.FindWindow(id));
}
wxCheckBox* Check(wxDialog& d, int id) {
  return static_cast<wxCheckBox*>(d.FindWindow(id));
}

class FaxConfigDialog : public ::testing::Test {
 protected:
  void SetUp() override { Messages().messages.clear(); }
  RecordingNotifier notes;
  CFaxConfig dialog{App().GetMainFrame(), wxID_ANY, "Configure Reception", wxPoint(150, 150),
                    notes};
};

// Each test starts from the defaults and leaves them behind for the others.
class Configure : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().messages.clear();
    RestoreDefaults();
  }
  void TearDown() override { RestoreDefaults(); }
  void RestoreDefaults() {
    CReception& r = Reception();
    r.demod.skew = 8672620;
    r.decoder.lowpass = 500;
    r.decoder.highpass = 30;
    r.decoder.ioc = "576";
    r.SetSpeed("120");
    r.decoder.stoptone = true;
    for (const SettingKey& key : {keys::SSkew, keys::Lowpass, keys::Highpass, keys::Wkstop,
                                  keys::Ioc, keys::Speed, keys::RadioPresent, keys::Straighten,
                                  keys::SavePng})
      Settings().Write(key, key.fallback);
    r.SetEnhanced(false);
  }
  void OpenProperties() {
    wxCommandEvent open(wxEVT_MENU, ID_PROPERTIES);
    App().GetMainFrame()->GetEventHandler()->ProcessEvent(open);
  }
  ISettings& Settings() { return *App().config; }
  static CReception& Reception() { return *App().GetMainFrame()->reception; }
};

}  // namespace

TEST_F(FaxConfigDialog, TheLayout) {
  EXPECT_EQ(dialog.GetTitle(), "Configure Reception");
  ASSERT_NE(dialog.m_ioc, nullptr);
  ASSERT_NE(dialog.m_speed, nullptr);
  EXPECT_EQ(dialog.m_ioc->GetCount(), 2u);
  EXPECT_EQ(dialog.m_ioc->GetString(0), "288");
  EXPECT_EQ(dialog.m_ioc->GetString(1), "576");
  ASSERT_EQ(dialog.m_speed->GetCount(), 4u);
  EXPECT_EQ(dialog.m_speed->GetString(3), "240");
  auto* demodulator = static_cast<wxComboBox*>(dialog.FindWindow(ID_DEMODULATOR));
  ASSERT_NE(demodulator, nullptr);
  EXPECT_EQ(demodulator->GetCount(), 2u);
  EXPECT_EQ(demodulator->GetString(0), "Standard");
  EXPECT_EQ(demodulator->GetString(1), "Enhanced");
  EXPECT_EQ(Check(dialog, ID_DETECTSTOP)->GetLabel(), "Detect Stop Tone");
  EXPECT_EQ(Check(dialog, ID_LOWFREQ)->GetLabel(), "Low Frequency Mode");
  EXPECT_EQ(Check(dialog, ID_AUTOON)->GetLabel(), "AutoSchedule on at Startup");
  EXPECT_EQ(Check(dialog, ID_RADIO)->GetLabel(), "Radio Interface");
  EXPECT_EQ(Check(dialog, ID_STRAIGHTENRECEIVED)->GetLabel(), "Straighten received pictures");
  EXPECT_EQ(Check(dialog, ID_PNGRECEIVED)->GetLabel(), "Save a PNG beside each picture");
  EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
  EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
}

TEST_F(FaxConfigDialog, TheBoxesShowThePassBandTheWayRoundTheyAreNamed) {
  dialog.m_lowpass = 500;
  dialog.m_highpass = 30;
  dialog.m_skew = 128;
  dialog.m_stoptone = true;
  dialog.m_radioint = false;
  dialog.m_low = true;
  dialog.m_auto_start = false;
  dialog.TransferDataToWindow();
  EXPECT_EQ(Box(dialog, ID_HIGHP)->GetValue(), "500");
  EXPECT_EQ(Box(dialog, ID_LOWP)->GetValue(), "30");
  EXPECT_EQ(Box(dialog, ID_SKEW)->GetValue(), "128");
  EXPECT_TRUE(Check(dialog, ID_DETECTSTOP)->GetValue());
  EXPECT_TRUE(Check(dialog, ID_LOWFREQ)->GetValue());
  EXPECT_FALSE(Check(dialog, ID_AUTOON)->GetValue());
  EXPECT_FALSE(Check(dialog, ID_RADIO)->GetValue());
}

TEST_F(FaxConfigDialog, EachBadBoxIsReportedInOrder) {
  dialog.m_lowpass = 500;
  dialog.m_highpass = 30;
  dialog.m_skew = 128;
  dialog.TransferDataToWindow();
  Box(dialog, ID_HIGHP)->ChangeValue("1201");
  Box(dialog, ID_LOWP)->ChangeValue("abc");
  Box(dialog, ID_SKEW)->ChangeValue("12a");
  EXPECT_FALSE(dialog.TransferDataFromWindow());
  EXPECT_FALSE(dialog.Valid);
  EXPECT_EQ(notes.messages,
            (std::vector<std::string>{"Invalid Value for LOWP", "Invalid Value for highp",
                                      "Invalid Value for Skew"}));
  EXPECT_EQ(dialog.m_lowpass, 1201);  // a number out of range is taken, then refused
  EXPECT_EQ(dialog.m_highpass, 30);   // a non-number is not taken
  EXPECT_EQ(dialog.m_skew, 128);
}

TEST_F(FaxConfigDialog, GoodBoxesAndCheckBoxesAreTaken) {
  dialog.TransferDataToWindow();
  Box(dialog, ID_HIGHP)->ChangeValue("1200");
  Box(dialog, ID_LOWP)->ChangeValue("0");
  Box(dialog, ID_SKEW)->ChangeValue("");
  Check(dialog, ID_RADIO)->SetValue(true);
  Check(dialog, ID_DETECTSTOP)->SetValue(false);
  EXPECT_TRUE(dialog.TransferDataFromWindow());
  EXPECT_TRUE(notes.messages.empty());
  EXPECT_EQ(dialog.m_lowpass, 1200);
  EXPECT_EQ(dialog.m_highpass, 0);
  EXPECT_EQ(dialog.m_skew, 0);
  EXPECT_TRUE(dialog.m_radioint);
  EXPECT_FALSE(dialog.m_stoptone);
}

TEST_F(Configure, AnEmptySkewIsStoredAsTheLowestPixelClock) {
  WhenModal<CFaxConfig> driver([](CFaxConfig& d) {
    EXPECT_EQ(Box(d, ID_SKEW)->GetValue(), "128");
    EXPECT_EQ(d.m_ioc->GetStringSelection(), "576");
    EXPECT_EQ(d.m_speed->GetStringSelection(), "120");
    Box(d, ID_SKEW)->ChangeValue("");
    ClickButton(d, wxID_OK);
    return true;
  });
  OpenProperties();
  EXPECT_EQ(driver.runs, 1);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Settings().Read(keys::SSkew), "8670060");
  EXPECT_EQ(Reception().demod.skew, 8670060);
  EXPECT_EQ(App().GetMainFrame()->GetSkew()->GetValue(), "0");
  EXPECT_EQ(Settings().Read(keys::Lowpass), "500");
  EXPECT_EQ(Settings().Read(keys::Highpass), "30");
  EXPECT_EQ(Settings().Read(keys::Wkstop), "1");
  EXPECT_EQ(Settings().Read(keys::Ioc), "576");
  EXPECT_EQ(Settings().Read(keys::Speed), "120");
}

TEST_F(Configure, AnInvalidBoxKeepsTheDialogOpenUntilCorrected) {
  bool stayedOpen = false;
  WhenModal<CFaxConfig> driver([&](CFaxConfig& d) {
    if (Messages().messages.empty()) {
      Box(d, ID_HIGHP)->ChangeValue("1201");
      Box(d, ID_LOWP)->ChangeValue("40");
      d.m_speed->SetStringSelection("240");
      ClickButton(d, wxID_OK);
      return false;  // look again: the dialog should still be there
    }
    stayedOpen = d.IsModal();
    Box(d, ID_HIGHP)->ChangeValue("1200");
    ClickButton(d, wxID_OK);
    return true;
  });
  OpenProperties();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(driver.runs, 2);
  EXPECT_EQ(Messages().messages, std::vector<std::string>{"Invalid Value for LOWP"});
  EXPECT_EQ(Settings().Read(keys::Lowpass), "1200");
  EXPECT_EQ(Settings().Read(keys::Highpass), "40");
  EXPECT_EQ(Settings().Read(keys::Speed), "240");
  EXPECT_EQ(Reception().decoder.lowpass, 1200u);
  EXPECT_EQ(Reception().decoder.highpass, 40u);
  EXPECT_EQ(Reception().decoder.speed, "240");
  EXPECT_EQ(Reception().demod.speed, "240");
}

TEST_F(Configure, CancelChangesNothing) {
  Settings().Write(keys::SSkew, 8672620L);
  WhenModal<CFaxConfig> driver([](CFaxConfig& d) {
    Box(d, ID_SKEW)->ChangeValue("3");
    Check(d, ID_DETECTSTOP)->SetValue(false);
    ClickButton(d, wxID_CANCEL);
    return true;
  });
  OpenProperties();
  EXPECT_EQ(Settings().Read(keys::SSkew), "8672620");
  EXPECT_EQ(Reception().demod.skew, 8672620);
  EXPECT_TRUE(Reception().decoder.stoptone);
}

TEST_F(Configure, StopToneOffAndRadioOffAreWritten) {
  Settings().Write(keys::RadioPresent, "YES");
  WhenModal<CFaxConfig> driver([](CFaxConfig& d) {
    EXPECT_TRUE(Check(d, ID_RADIO)->GetValue());
    Check(d, ID_RADIO)->SetValue(false);
    Check(d, ID_DETECTSTOP)->SetValue(false);
    ClickButton(d, wxID_OK);
    return true;
  });
  OpenProperties();
  EXPECT_EQ(Settings().Read(keys::RadioPresent), "NO");
  EXPECT_EQ(Settings().Read(keys::Wkstop), "0");
  EXPECT_FALSE(Reception().decoder.stoptone);
}

TEST_F(Configure, AnIndexNotAmongTheChoicesIsStoredEmpty) {
  Reception().decoder.ioc = "AUT";
  WhenModal<CFaxConfig> driver([](CFaxConfig& d) {
    EXPECT_EQ(d.m_ioc->GetSelection(), wxNOT_FOUND);
    ClickButton(d, wxID_OK);
    return true;
  });
  OpenProperties();
  EXPECT_EQ(Settings().Read(keys::Ioc), "");
}

// The choice applies to the reception object at once and is stored, so the
// next start of the program and corvo-decode's settings read the same key.
TEST_F(Configure, TheDemodulatorChoiceIsStoredAndShownInTheStatus) {
  WhenModal<CFaxConfig> driver([](CFaxConfig& d) {
    auto* demodulator = static_cast<wxComboBox*>(d.FindWindow(ID_DEMODULATOR));
    EXPECT_EQ(demodulator->GetStringSelection(), "Standard");
    demodulator->SetStringSelection("Enhanced");
    ClickButton(d, wxID_OK);
    return true;
  });
  OpenProperties();
  EXPECT_EQ(driver.runs, 1);
  EXPECT_EQ(Settings().Read(keys::Demodulator), "ENHANCED");
  EXPECT_TRUE(Reception().Enhanced());
  EXPECT_TRUE(Reception().StatusFlags().Enhanced);

  WhenModal<CFaxConfig> back([](CFaxConfig& d) {
    auto* demodulator = static_cast<wxComboBox*>(d.FindWindow(ID_DEMODULATOR));
    EXPECT_EQ(demodulator->GetStringSelection(), "Enhanced");
    demodulator->SetStringSelection("Standard");
    ClickButton(d, wxID_OK);
    return true;
  });
  OpenProperties();
  EXPECT_EQ(Settings().Read(keys::Demodulator), "STANDARD");
  EXPECT_FALSE(Reception().Enhanced());
}

// Both check boxes show and store their keys, which the reception reads as
// each picture is saved (corvo-decode's --straighten and --png set the same).
TEST_F(Configure, TheReceivedPictureChoicesAreStored) {
  const struct {
    bool straighten, png;
  } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  for (const auto& c : cases) {
    const bool wasStraighten = Settings().Read(keys::Straighten) == "TRUE";
    const bool wasPng = Settings().Read(keys::SavePng) == "TRUE";
    WhenModal<CFaxConfig> driver([&](CFaxConfig& d) {
      EXPECT_EQ(Check(d, ID_STRAIGHTENRECEIVED)->GetValue(), wasStraighten);
      EXPECT_EQ(Check(d, ID_PNGRECEIVED)->GetValue(), wasPng);
      Check(d, ID_STRAIGHTENRECEIVED)->SetValue(c.straighten);
      Check(d, ID_PNGRECEIVED)->SetValue(c.png);
      ClickButton(d, wxID_OK);
      return true;
    });
    OpenProperties();
    EXPECT_EQ(driver.runs, 1);
    EXPECT_EQ(Settings().Read(keys::Straighten), c.straighten ? "TRUE" : "FALSE");
    EXPECT_EQ(Settings().Read(keys::SavePng), c.png ? "TRUE" : "FALSE");
  }
}
