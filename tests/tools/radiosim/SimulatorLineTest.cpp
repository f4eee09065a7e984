// The simulator on a real pseudo-terminal: a controller opens the device,
// sets a line speed and writes; the loop logs each command with that speed
// and the controller reads the receiver's answers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "../CaseName.h"
#include "ControllerLine.h"
#include "radiosim/PseudoTerminal.h"
#include "radiosim/Receiver.h"
#include "radiosim/SimulatorLoop.h"

namespace {

using radiosim::Family;

class Pipe {
 public:
  Pipe() {
    if (::pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
  }
  ~Pipe() {
    CloseWriteEnd();
    if (ends_[0] >= 0) ::close(ends_[0]);
  }
  int ReadEnd() const { return ends_[0]; }
  void Write(const std::string& text) {
    ASSERT_EQ(::write(ends_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseWriteEnd() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }

 private:
  int ends_[2];
};

class SimulatorLine : public ::testing::Test {
 protected:
  void Start(Family family, unsigned level = 0x40) {
    std::string why;
    ASSERT_TRUE(line_.Open(why)) << why;
    receiver_.emplace(family, level, [this](const std::string& entry) { log_.push_back(entry); });
    loop_.emplace(line_, *receiver_, radiosim::LoopInputs{control_.ReadEnd(), stop_.ReadEnd()},
                  [this](const std::string& notice) { notices_.push_back(notice); });
    controller_.emplace(line_.SlavePath());
    ASSERT_TRUE(controller_->IsOpen());
  }

  // Runs the loop until the log holds `lines` lines (and a little longer,
  // so that anything more would show), or two seconds have passed.
  void Pump(std::size_t lines) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (log_.size() < lines && std::chrono::steady_clock::now() < deadline) {
      ASSERT_TRUE(loop_->Step(20));
    }
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop_->Step(20));
  }

  radiosim::PseudoTerminal line_;
  Pipe control_, stop_;
  std::vector<std::string> log_, notices_;
  std::optional<radiosim::Receiver> receiver_;
  std::optional<radiosim::SimulatorLoop> loop_;
  std::optional<ControllerLine> controller_;
};

struct LineCase {
  std::string name;
  Family family;
  speed_t speed;
  std::string sent;
  std::vector<std::string> log;
  std::string answer;
};

class SimulatorLineCases : public SimulatorLine,
                           public ::testing::WithParamInterface<LineCase> {};

TEST_P(SimulatorLineCases, LogsCommandsAtTheControllersSpeedAndAnswers) {
  const LineCase& c = GetParam();
  Start(c.family, 0x7F);
  ASSERT_TRUE(controller_->SetSpeed(c.speed));
  EXPECT_TRUE(controller_->Write(c.sent));
  Pump(c.log.size());
  EXPECT_EQ(log_, c.log);
  EXPECT_EQ(controller_->Read(), c.answer);
  EXPECT_EQ(notices_, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Families, SimulatorLineCases,
    ::testing::Values(
        LineCase{"icom_at_4800",
                 Family::Icom,
                 B4800,
                 "$PICOA,90,01,REMOTE,ON*59\r\n",
                 {"4800 $PICOA,90,01,REMOTE,ON*59\\r\\n"},
                 "$PICOA,90,01,REMOTE,ON*59\r\n"},
        LineCase{"icom_bad_checksum",
                 Family::Icom,
                 B4800,
                 "$PICOA,90,01,REMOTE,ON*5A\r\n",
                 {"4800 $PICOA,90,01,REMOTE,ON*5A\\r\\n",
                  "bad checksum: sentence says 5A, computed 59"},
                 ""},
        LineCase{"pcr_at_9600",
                 Family::Pcr1000,
                 B9600,
                 "H101\r\nG300\r\n",
                 {"9600 H101\\r\\n", "9600 G300\\r\\n"},
                 "G000\r\nG000\r\n"},
        LineCase{"pcr_bare_signal_query", Family::Pcr1000, B9600, "I1?", {"9600 I1?"},
                 "\nI17F\r\n"},
        LineCase{"kenwood_at_4800",
                 Family::Ts450s,
                 B4800,
                 "FR0;MD2;FA00008454000;",
                 {"4800 FR0;", "4800 MD2;", "4800 FA00008454000;"},
                 ""},
        LineCase{"lowe_at_1200",
                 Family::Hf150,
                 B1200,
                 "MOD USB\rFRQ8454.000 \r",
                 {"1200 MOD USB\\r", "1200 FRQ8454.000 \\r"},
                 ""},
        LineCase{"lowe_at_19200", Family::Hf150, B19200, "MOD USB\r", {"19200 MOD USB\\r"}, ""},
        LineCase{"fast_line", Family::Ts450s, B115200, "FR0;", {"115200 FR0;"}, ""}),
    CaseName<LineCase>);

TEST_F(SimulatorLine, EachCommandCarriesTheSpeedInForceWhenItCame) {
  Start(Family::Hf150);
  ASSERT_TRUE(controller_->SetSpeed(B19200));
  controller_->Write("MOD USB\r");
  Pump(1);
  ASSERT_TRUE(controller_->SetSpeed(B1200));
  controller_->Write("FRQ8454.000 \r");
  Pump(2);
  EXPECT_EQ(log_, (std::vector<std::string>{"19200 MOD USB\\r", "1200 FRQ8454.000 \\r"}));
  EXPECT_EQ(line_.LineSpeed(), 1200);
}

TEST_F(SimulatorLine, LevelInstructionsChangeTheSignalReply) {
  Start(Family::Pcr1000, 0x10);
  controller_->Write("I1?\r\n");
  Pump(1);
  EXPECT_EQ(controller_->Read(), "\nI110\r\n");
  control_.Write("level 7F\n  level   2a \n");
  Pump(1);
  controller_->Write("I1?\r\n");
  Pump(2);
  EXPECT_EQ(controller_->Read(), "\nI12A\r\n");
  EXPECT_EQ(notices_, std::vector<std::string>{});
}

TEST_F(SimulatorLine, InstructionsItDoesNotUnderstandAreReportedAndChangeNothing) {
  Start(Family::Pcr1000, 0x10);
  control_.Write("level 1FF\nlevel\nvolume 7F\nlevel 7F 3\n\n");
  Pump(0);
  EXPECT_EQ(receiver_->Level(), 0x10u);
  ASSERT_EQ(notices_.size(), 4u);
  EXPECT_NE(notices_[0].find("not understood: \"level 1FF\""), std::string::npos) << notices_[0];
  EXPECT_NE(notices_[0].find("level 7F"), std::string::npos) << notices_[0];
}

TEST_F(SimulatorLine, InstructionSplitAcrossWritesIsTakenWhole) {
  Start(Family::Pcr1000, 0x10);
  control_.Write("lev");
  Pump(0);
  control_.Write("el 33\n");
  Pump(0);
  EXPECT_EQ(receiver_->Level(), 0x33u);
}

TEST_F(SimulatorLine, EndsWhenTheControlInputCloses) {
  Start(Family::Icom);
  EXPECT_TRUE(loop_->Step(0));
  control_.CloseWriteEnd();
  EXPECT_FALSE(loop_->Step(1000));
}

TEST_F(SimulatorLine, StopLogsWhatTheControllerSentFirst) {
  Start(Family::Ts450s);
  ASSERT_TRUE(controller_->SetSpeed(B4800));
  controller_->Write("FR0;FA0008");
  stop_.Write("x");
  loop_->Run();
  EXPECT_EQ(log_, (std::vector<std::string>{"4800 FR0;", "4800 FA0008 (unfinished)"}));
}

TEST_F(SimulatorLine, ControllerMayCloseAndReopenTheDevice) {
  Start(Family::Pcr1000);
  controller_->Write("H101\r\n");
  Pump(1);
  controller_.reset();
  // Nobody has the device open now: the line must not hang up or spin.
  EXPECT_TRUE(loop_->Step(50));
  EXPECT_EQ(log_.size(), 1u);
  controller_.emplace(line_.SlavePath());
  ASSERT_TRUE(controller_->IsOpen());
  controller_->Read();  // the first controller's unread answer
  ASSERT_TRUE(controller_->SetSpeed(B9600));
  controller_->Write("H100\r\n");
  Pump(2);
  EXPECT_EQ(log_.back(), "9600 H100\\r\\n");
  EXPECT_EQ(controller_->Read(), "G000\r\n");
}

TEST_F(SimulatorLine, AnswersNobodyReadsAreDroppedWithoutStalling) {
  Start(Family::Icom);
  const std::string sentence = "$PICOA,90,01,REMOTE,ON*59\r\n";
  std::string batch;
  for (int i = 0; i < 100; ++i) batch += sentence;
  // The echo fills the line's buffers (some 70 kB) and then has to go.
  std::size_t sent = 0;
  for (int round = 0; round < 100 && notices_.empty(); ++round) {
    ASSERT_TRUE(controller_->Write(batch));
    sent += 100;
    Pump(sent);
  }
  ASSERT_FALSE(notices_.empty());
  EXPECT_NE(notices_[0].find("the controller is not reading the line"), std::string::npos)
      << notices_[0];
  EXPECT_EQ(log_.size(), sent);
}

TEST_F(SimulatorLine, ClosingTheReceiverHangsUpTheControllersLine) {
  Start(Family::Icom);
  line_.Close();
  errno = 0;
  EXPECT_FALSE(controller_->Write("$PICOA,90,01,REMOTE,OFF*17\r\n"));
  EXPECT_EQ(errno, EIO);
}

}  // namespace
