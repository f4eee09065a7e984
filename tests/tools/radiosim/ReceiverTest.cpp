// Each family's answers and log lines, without a line in between.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CaseName.h"
#include "radiosim/Receiver.h"

namespace {

using radiosim::Family;

struct AnswerCase {
  std::string name;
  Family family;
  int speed;
  std::string sent;
  std::vector<std::string> log;
  std::string answer;
};

class ReceiverAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ReceiverAnswerTest, LogsEachCommandAndAnswersAsTheFamilyDoes) {
  const AnswerCase& c = GetParam();
  std::vector<std::string> log;
  radiosim::Receiver receiver(c.family, 0x7F, [&log](const std::string& line) {
    log.push_back(line);
  });
  EXPECT_EQ(receiver.Receive(c.sent, c.speed), c.answer);
  EXPECT_EQ(log, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Families, ReceiverAnswerTest,
    ::testing::Values(
        AnswerCase{"icom_echoes_sound_sentences",
                   Family::Icom,
                   4800,
                   "$PICOA,90,01,REMOTE,ON*59\r\n$PICOA,90,01,AGC,ON*18\r\n",
                   {"4800 $PICOA,90,01,REMOTE,ON*59\\r\\n", "4800 $PICOA,90,01,AGC,ON*18\\r\\n"},
                   "$PICOA,90,01,REMOTE,ON*59\r\n$PICOA,90,01,AGC,ON*18\r\n"},
        AnswerCase{"icom_ignores_a_bad_checksum",
                   Family::Icom,
                   4800,
                   "$PICOA,90,01,REMOTE,ON*58\r\n",
                   {"4800 $PICOA,90,01,REMOTE,ON*58\\r\\n",
                    "bad checksum: sentence says 58, computed 59"},
                   ""},
        AnswerCase{"icom_dollar_lines_get_no_echo",
                   Family::Icom,
                   4800,
                   "$\r\n$\r\n",
                   {"4800 $\\r\\n", "4800 $\\r\\n"},
                   ""},
        AnswerCase{"pcr_acknowledges_commands",
                   Family::Pcr1000,
                   9600,
                   "H101\r\nJ4078\r\n",
                   {"9600 H101\\r\\n", "9600 J4078\\r\\n"},
                   "G000\r\nG000\r\n"},
        AnswerCase{"pcr_answers_the_signal_query_with_its_level",
                   Family::Pcr1000,
                   9600,
                   "I1?\r\n",
                   {"9600 I1?\\r\\n"},
                   "\nI17F\r\n"},
        AnswerCase{"kenwood_is_silent",
                   Family::Ts450s,
                   4800,
                   "FR0;MD2;",
                   {"4800 FR0;", "4800 MD2;"},
                   ""},
        AnswerCase{"lowe_is_silent",
                   Family::Hf150,
                   1200,
                   "MOD USB\r",
                   {"1200 MOD USB\\r"},
                   ""},
        AnswerCase{"unfinished_command_is_not_logged_yet",
                   Family::Hf150,
                   1200,
                   "FRQ84",
                   {},
                   ""}),
    CaseName<AnswerCase>);

TEST(ReceiverTest, BareSignalQueryIsAnsweredOnceTheLineIsQuiet) {
  std::vector<std::string> log;
  radiosim::Receiver receiver(Family::Pcr1000, 0x05,
                              [&log](const std::string& line) { log.push_back(line); });
  EXPECT_EQ(receiver.Receive("I1?", 9600), "");
  EXPECT_TRUE(receiver.AwaitsQuiet());
  EXPECT_EQ(receiver.Quiet(9600), "\nI105\r\n");
  EXPECT_FALSE(receiver.AwaitsQuiet());
  EXPECT_EQ(receiver.Quiet(9600), "");
  EXPECT_EQ(log, std::vector<std::string>{"9600 I1?"});
}

TEST(ReceiverTest, LevelChangesTheNextReply) {
  radiosim::Receiver receiver(Family::Pcr1000, 0x10, [](const std::string&) {});
  EXPECT_EQ(receiver.Receive("I1?\r\n", 9600), "\nI110\r\n");
  receiver.SetLevel(0xFF);
  EXPECT_EQ(receiver.Level(), 0xFFu);
  EXPECT_EQ(receiver.Receive("I1?\r\n", 9600), "\nI1FF\r\n");
}

TEST(ReceiverTest, FinishLogsWhatIsLeftOfAnUnfinishedCommand) {
  std::vector<std::string> log;
  radiosim::Receiver receiver(Family::Ts450s, 0,
                              [&log](const std::string& line) { log.push_back(line); });
  receiver.Receive("FR0;FA000845", 4800);
  receiver.Finish(4800);
  receiver.Finish(4800);
  EXPECT_EQ(log, (std::vector<std::string>{"4800 FR0;", "4800 FA000845 (unfinished)"}));
}

}  // namespace
