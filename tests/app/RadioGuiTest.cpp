// The receiver with an IC-PCR1000 configured on a simulated receiver: the
// tuning bar, the radio menu commands, "Set Radio" and the signal meter,
// checked by what the receiver is sent and at which line speed.

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/radio/CRadioControl.h"
#include "app/radio/ReceiverRadio.h"
#include "common/SettingsKeys.h"
#include "radiosim/PseudoTerminal.h"
#include "radiosim/Receiver.h"
#include "radiosim/SimulatorLoop.h"

namespace {

// The simulated receiver runs on a thread of the test program for the whole
// run; its log is read by the tests.
class SimulatedPcr {
 public:
  void Start() {
    std::string why;
    ASSERT_TRUE(line_.Open(why)) << why;
    ASSERT_EQ(pipe(stop_), 0);
    thread_ = std::thread([this] {
      radiosim::SimulatorLoop loop(line_, receiver_, {-1, stop_[0]}, [](const std::string&) {});
      loop.Run();
    });
  }
  ~SimulatedPcr() {
    if (!thread_.joinable()) return;
    const char stop = 's';
    if (write(stop_[1], &stop, 1) != 1) return;
    thread_.join();
  }
  const std::string& Device() const { return line_.SlavePath(); }
  // The log so far, which is then cleared.
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(log_);
    return taken;
  }

 private:
  void Log(const std::string& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(entry);
  }

  radiosim::PseudoTerminal line_;
  radiosim::Receiver receiver_{radiosim::Family::Pcr1000, 0x7F,
                               [this](const std::string& entry) { Log(entry); }};
  int stop_[2] = {-1, -1};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> log_;
};

SimulatedPcr& Pcr() {
  static SimulatedPcr pcr;
  return pcr;
}

const bool prepared = [] {
  BeforeStart() = [](const std::string& home) {
    Pcr().Start();
    std::ofstream settings(home + "/.NIMBUSRX");
    settings << "RadioPresent=YES\nRadioType=IC-PCR1000\nRadioComport=" << Pcr().Device()
             << "\nRadioFrequency=8456.0\nRadioBFO=-2000\nRadioStation=Point Reyes USCG\n";
  };
  return true;
}();

corvoFrame& Frame() {
  return *App().GetMainFrame();
}

// Waits until the receiver has been sent every command given so far and the
// simulator has logged them; the signal meter's polls (every 500 ms) are
// left out.
std::vector<std::string> Received() {
  Frame().radio->worker.Drain();
  RunEventsUntil([] { return false; }, 200);
  std::vector<std::string> commands;
  for (const std::string& line : Pcr().Take()) {
    if (line != "9600 I1?\\r\\n") commands.push_back(line);
  }
  return commands;
}

void Press(int id) {
  wxWindow* button = App().FindToolBox()->FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

bool Contains(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

}  // namespace

TEST(RadioGui, StartUpOpensSwitchesOnAndTunesTheStoredFrequency) {
  ASSERT_TRUE(RunEventsUntil([] { return Frame().RadioActive; }));
  const auto log = Received();
  EXPECT_TRUE(Contains(log, "9600 H101\\r\\n")) << ::testing::PrintToString(log);
  EXPECT_TRUE(Contains(log, "9600 K00008454000010000\\r\\n")) << ::testing::PrintToString(log);
  EXPECT_TRUE(Frame().radio->control.RadioOn);
  EXPECT_EQ(Frame().FreqInUse->GetValue(), "8456.0");
}

TEST(RadioGui, TheToolBoxGrowsToShowTheWholeTuningBar) {
  wxWindow* box = App().FindToolBox();
  ASSERT_NE(box, nullptr);
  EXPECT_GE(box->GetSize().x, 620);
  EXPECT_GE(box->GetSize().y, 98);
  wxWindow* last = box->FindWindow(ID_VOLUP);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->IsShown());
  EXPECT_LE(last->GetScreenRect().GetRight(), box->GetScreenRect().GetRight());
}

TEST(RadioGui, TheTuningBarListsTheStoredStationAndItsFrequencies) {
  ASSERT_NE(Frame().RadioStation, nullptr);
  EXPECT_EQ(Frame().RadioStation->GetStringSelection(), "Point Reyes USCG");
  ASSERT_GT(Frame().FreqBox->GetCount(), 0u);
  EXPECT_EQ(Frame().FreqBox->GetSelection(), 0);
  EXPECT_EQ(Frame().SSBParm->GetValue(), "-2000");
}

TEST(RadioGui, TuneUpOneHundredHertzIsSentAndStored) {
  Received();
  Press(ID_UP100);
  EXPECT_EQ(Received(), std::vector<std::string>{"9600 K00008454100010000\\r\\n"});
  EXPECT_EQ(Frame().FreqInUse->GetValue(), "8456.1");
  EXPECT_EQ(App().config->Read(keys::RadioFrequency), "8456.1");
  Press(ID_DOWN100);
  EXPECT_EQ(Received(), std::vector<std::string>{"9600 K00008454000010000\\r\\n"});
}

TEST(RadioGui, VolumeStepsFollowTheirTable) {
  Received();
  for (int i = 0; i < 5; ++i) Press(ID_VOLDOWN);  // 15, 10, 5, 0, 0
  for (int i = 0; i < 4; ++i) Press(ID_VOLUP);    // 3, 6, 9, 12
  EXPECT_EQ(Received(), (std::vector<std::string>{
                            "9600 J4096\\r\\n", "9600 J4064\\r\\n", "9600 J4032\\r\\n",
                            "9600 J4000\\r\\n", "9600 J4000\\r\\n", "9600 J401E\\r\\n",
                            "9600 J403C\\r\\n", "9600 J405A\\r\\n", "9600 J4078\\r\\n"}));
}

TEST(RadioGui, SetRadioRetunesWithTheNewOffset) {
  Received();
  WhenModal<CRadioControl> answer([](CRadioControl& dialog) {
    dialog.GetFreq()->SetValue("12750.0");
    dialog.GetBfo()->SetValue(-1000);
    ClickButton(dialog, wxID_OK);
    return true;
  });
  wxCommandEvent command(wxEVT_MENU, ID_SETRADIO);
  Frame().GetEventHandler()->ProcessEvent(command);
  const auto log = Received();
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(Contains(log, "9600 K00012749000010000\\r\\n")) << ::testing::PrintToString(log);
  EXPECT_EQ(log.back(), "9600 K00012749000010000\\r\\n");
  EXPECT_EQ(Frame().SSBParm->GetValue(), "-1000");
  EXPECT_EQ(App().config->Read(keys::RadioBFO), "-1000");
  EXPECT_EQ(App().config->Read(keys::RadioFrequency), "12750.0");
}

TEST(RadioGui, TheSignalMeterShowsTheReceiversLevel) {
  // Level 0x7F: (127 - 41) x 5 = 430, the full bar of 15.
  EXPECT_TRUE(RunEventsUntil(
      [] { return Frame().GetStatusBar()->GetStatusText(6) == "|||||||||||||||"; }, 5000))
      << Frame().GetStatusBar()->GetStatusText(6);
}

TEST(RadioGui, PowerOffDisablesTheTuningCommands) {
  Received();
  Press(ID_POW);
  const auto log = Received();
  EXPECT_EQ(log, (std::vector<std::string>{"9600 H100\\r\\n", "9600 H100\\r\\n"}));
  EXPECT_FALSE(Frame().radio->radio.powerOn);
  wxUpdateUIEvent update(ID_UP100);
  Frame().GetEventHandler()->ProcessEvent(update);
  EXPECT_FALSE(update.GetEnabled());
  Press(ID_POW);
  Received();
  EXPECT_TRUE(Frame().radio->radio.powerOn);
}
