// The radio controls of a receiver with no radio under program control (the
// default): the tuning bar and its lists, the commands that only change the
// display, and the "Set Radio" and "Configure Radio" dialogs.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/dialogs/CFaxConfig.h"
#include "app/radio/CRadioControl.h"
#include "app/radio/CRadioSetup.h"
#include "common/SettingsKeys.h"

namespace {

ISettings& Settings() {
  return *App().config;
}
corvoFrame& Frame() {
  return *App().GetMainFrame();
}

void Command(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  Frame().GetEventHandler()->ProcessEvent(command);
}

// Each test leaves the radio keys as it found them.
class RadioDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().messages.clear();
    for (const SettingKey& key : kKeys) saved_.push_back(Settings().Read(key));
  }
  void TearDown() override {
    for (std::size_t i = 0; i < kKeys.size(); ++i) Settings().Write(kKeys[i], saved_[i]);
  }

 private:
  const std::vector<SettingKey> kKeys{keys::RadioType,      keys::RadioComport,
                                      keys::RadioPresent,   keys::RadioFrequency,
                                      keys::RadioBFO,       keys::RadioStation,
                                      keys::HamlibModel,    keys::HamlibDevice,
                                      keys::HamlibSpeed};
  std::vector<std::string> saved_;
};

}  // namespace

TEST_F(RadioDialogs, TheTuningBarHoldsItsControlsInOrder) {
  wxWindow* box = App().FindToolBox();
  ASSERT_NE(box, nullptr);
  const struct {
    int id;
    const char* label;  // nullptr: a list or text box
  } bar[] = {{ID_STNCOMBO, nullptr}, {ID_FREQSET, "Freq>"}, {ID_FREQCOMBO, nullptr},
             {ID_FREQINUSE, nullptr}, {ID_SSB, nullptr},    {ID_SETRADIO, "Set"},
             {ID_POW, "Pow"},         {ID_ATTEN, "Att"},    {ID_DOWN1K, "<<"},
             {ID_DOWN100, "<"},       {ID_UP100, ">"},      {ID_UP1K, ">>"},
             {ID_VOLDOWN, "Vol<"},    {ID_VOLUP, ">Vol"}};
  int left = -1;
  for (const auto& control : bar) {
    wxWindow* window = box->FindWindow(control.id);
    ASSERT_NE(window, nullptr) << control.id;
    if (control.label) {
      EXPECT_EQ(window->GetLabel(), control.label);
    }
    EXPECT_GT(window->GetPosition().x, left) << control.id;
    left = window->GetPosition().x;
  }
  auto* inUse = dynamic_cast<wxTextCtrl*>(box->FindWindow(ID_FREQINUSE));
  ASSERT_NE(inUse, nullptr);
  EXPECT_FALSE(inUse->IsEditable());
}

TEST_F(RadioDialogs, StationListComesFromTheDatabaseAndAStationShowsItsFrequencies) {
  wxComboBox* stations = Frame().RadioStation;
  ASSERT_NE(stations, nullptr);
  // The stored "Amderma" is not in the shipped database: first entries.
  ASSERT_GT(stations->GetCount(), 1u);
  EXPECT_EQ(stations->GetSelection(), 0);
  EXPECT_EQ(Frame().FreqBox->GetSelection(), 0);

  stations->SetStringSelection("Boston USCG");
  wxCommandEvent changed(wxEVT_COMBOBOX, ID_STNCOMBO);
  Frame().GetEventHandler()->ProcessEvent(changed);
  const wxArrayString frequencies = Frame().FreqBox->GetStrings();
  EXPECT_EQ(std::vector<wxString>(frequencies.begin(), frequencies.end()),
            (std::vector<wxString>{"4235", "6340.5", "9110", "12750"}));
  EXPECT_EQ(Frame().FreqBox->GetSelection(), 0);
  EXPECT_EQ(Settings().Read(keys::RadioStation), "Boston USCG");
}

TEST_F(RadioDialogs, WithTheReceiverOffAStepOnlyMovesTheDisplay) {
  Settings().Write(keys::RadioFrequency, "8456.0");
  Command(ID_DOWN1K);
  EXPECT_EQ(Frame().FreqInUse->GetValue(), "8455.0");
  Command(ID_DOWN1K);
  EXPECT_EQ(Frame().FreqInUse->GetValue(), "8455.0");
  EXPECT_EQ(Settings().Read(keys::RadioFrequency), "8456.0");
}

TEST_F(RadioDialogs, PowerWithoutAReceiverSaysSo) {
  Command(ID_POWER);
  EXPECT_EQ(Messages().messages,
            std::vector<std::string>{"No Radio Selected - Please control radio manually"});
}

TEST_F(RadioDialogs, ReceiverCommandsFollowThePower) {
  for (int id : {ID_SETRADIO, ID_UP1K, ID_DOWN1K, ID_UP100, ID_DOWN100, ID_VOLUP, ID_VOLDOWN,
                 ID_ATTEN, ID_POWER}) {
    wxUpdateUIEvent update(id);
    Frame().GetEventHandler()->ProcessEvent(update);
    EXPECT_TRUE(update.GetSetEnabled()) << id;
    EXPECT_FALSE(update.GetEnabled()) << id;
  }
}

TEST_F(RadioDialogs, SetRadioStoresTheFrequencyAndTheOffset) {
  Settings().Write(keys::RadioFrequency, "10.0000");
  WhenModal<CRadioControl> answer([](CRadioControl& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "Set Radio");
    EXPECT_EQ(dialog.GetFreq()->GetValue(), " 10.0");
    EXPECT_EQ(dialog.GetBfo()->GetMin(), -3000);
    EXPECT_EQ(dialog.GetBfo()->GetMax(), 3000);
    EXPECT_FALSE(dialog.GetPowerbox()->GetValue());
    dialog.GetFreq()->SetValue("8456.0");
    dialog.GetBfo()->SetValue(-1500);
    ClickButton(dialog, wxID_OK);
    return true;
  });
  Command(ID_SETRADIO);
  ASSERT_EQ(answer.runs, 1);
  EXPECT_EQ(Settings().Read(keys::RadioFrequency), "8456.0");
  EXPECT_EQ(Frame().FreqInUse->GetValue(), "8456.0");
  EXPECT_EQ(Frame().SSBParm->GetValue(), "-1500");
  EXPECT_EQ(Settings().Read(keys::RadioBFO), "-1500");
}

TEST_F(RadioDialogs, ConfigureRadioSelectsTheStoredChoiceAndStoresTheNewOne) {
  Settings().Write(keys::RadioType, "ic-pcr1000");
  Settings().Write(keys::RadioComport, "com3");
  Settings().Write(keys::RadioPresent, "NO");
  WhenModal<CRadioSetup> answer([](CRadioSetup& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "Configure Radio");
    EXPECT_EQ(dialog.m_select->GetStringSelection(), "IC-PCR1000");
    EXPECT_EQ(dialog.m_comport->GetStringSelection(), "COM3");
    EXPECT_EQ(dialog.m_comport->GetString(16), "COM17");
    dialog.m_select->SetStringSelection("NONE");
    dialog.m_comport->SetValue("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    ClickButton(dialog, wxID_OK);
    return true;
  });
  Command(ID_RADIO);
  ASSERT_EQ(answer.runs, 1);
  EXPECT_EQ(Settings().Read(keys::RadioType), "NONE");
  EXPECT_EQ(Settings().Read(keys::RadioComport),
            "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
  EXPECT_EQ(Settings().Read(keys::RadioPresent), "YES");  // also for "NONE"
  EXPECT_EQ(Messages().messages,
            std::vector<std::string>{"Radio interface changed. Please close Stormglass and restart."});
}

TEST_F(RadioDialogs, AModelNotListedIsStoredAsNothingChosen) {
  Settings().Write(keys::RadioType, "TS-450S");
  WhenModal<CRadioSetup> answer([](CRadioSetup& dialog) {
    EXPECT_EQ(dialog.m_select->GetSelection(), wxNOT_FOUND);
    ClickButton(dialog, wxID_OK);
    return true;
  });
  Command(ID_RADIO);
  ASSERT_EQ(answer.runs, 1);
  EXPECT_EQ(Settings().Read(keys::RadioType), "");
}

TEST_F(RadioDialogs, HamlibIsChosenWithItsModelDeviceAndSpeed) {
  WhenModal<CRadioSetup> answer([](CRadioSetup& dialog) {
    dialog.m_select->SetStringSelection("HAMLIB");
    dialog.SelectRigModel(2);
    dialog.m_rigDevice->SetValue("localhost:4532");
    dialog.m_rigSpeed->SetValue("9600");
    ClickButton(dialog, wxID_OK);
    return true;
  });
  Command(ID_RADIO);
  ASSERT_EQ(answer.runs, 1);
  EXPECT_EQ(Settings().Read(keys::RadioType), "HAMLIB");
  EXPECT_EQ(Settings().Read(keys::HamlibModel), "2");
  EXPECT_EQ(Settings().Read(keys::HamlibDevice), "localhost:4532");
  EXPECT_EQ(Settings().Read(keys::HamlibSpeed), "9600");
}

TEST_F(RadioDialogs, CheckingRadioInterfaceAsksForTheModel) {
  Settings().Write(keys::RadioPresent, "NO");
  WhenModal<CFaxConfig> properties([](CFaxConfig& dialog) {
    static_cast<wxCheckBox*>(dialog.FindWindow(ID_RADIO))->SetValue(true);
    ClickButton(dialog, wxID_OK);
    return true;
  });
  WhenModal<CRadioSetup> setup([](CRadioSetup& dialog) {
    dialog.m_select->SetStringSelection("ICOM M802");
    dialog.m_comport->SetStringSelection("COM2");
    ClickButton(dialog, wxID_OK);
    return true;
  });
  Command(ID_PROPERTIES);
  ASSERT_EQ(setup.runs, 1);
  EXPECT_EQ(Settings().Read(keys::RadioType), "ICOM M802");
  EXPECT_EQ(Settings().Read(keys::RadioComport), "COM2");
  EXPECT_EQ(Settings().Read(keys::RadioPresent), "YES");
  EXPECT_EQ(Messages().messages, std::vector<std::string>{
                                     "Radio interface activated. Please close Stormglass and restart."});
}
