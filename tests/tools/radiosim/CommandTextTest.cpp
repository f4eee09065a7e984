// How the simulator reads a controller's bytes: where each family's
// commands end, the ICOM sentence check, the log's escaping and the level
// instruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CaseName.h"
#include "radiosim/CommandSplitter.h"
#include "radiosim/Escape.h"
#include "radiosim/NmeaSentence.h"
#include "radiosim/Receiver.h"

namespace {

using radiosim::CommandSplitter;
using radiosim::Family;

struct SplitCase {
  std::string name;
  Family family;
  std::vector<std::string> chunks;  // as they arrive
  bool quiet;                       // the line then goes quiet
  std::vector<std::string> commands;
  std::string rest;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CommandsEndWhereTheFamilyEndsThem) {
  const SplitCase& c = GetParam();
  CommandSplitter splitter(c.family);
  std::vector<std::string> commands;
  for (const std::string& chunk : c.chunks) {
    for (std::string& command : splitter.Feed(chunk)) commands.push_back(std::move(command));
  }
  if (c.quiet) {
    std::string command = splitter.Quiet();
    if (!command.empty()) commands.push_back(command);
  }
  EXPECT_EQ(commands, c.commands);
  EXPECT_EQ(splitter.TakeRest(), c.rest);
}

const std::string kRemoteOn = "$PICOA,90,01,REMOTE,ON*59\r\n";
const std::string kAgcOn = "$PICOA,90,01,AGC,ON*18\r\n";

INSTANTIATE_TEST_SUITE_P(
    Families, SplitTest,
    ::testing::Values(
        SplitCase{"icom_two_sentences_in_one_write", Family::Icom, {kRemoteOn + kAgcOn}, false,
                  {kRemoteOn, kAgcOn}, ""},
        SplitCase{"icom_sentence_in_pieces", Family::Icom,
                  {"$PICOA,90,01,RE", "MOTE,ON*59\r", "\n"}, false, {kRemoteOn}, ""},
        SplitCase{"icom_tuning_sentence_then_dollar_lines",
                  Family::Icom,
                  {"$PICOA,90,01,RXF,8.454000*03\r\n$\r\n$\r\n"},
                  false,
                  {"$PICOA,90,01,RXF,8.454000*03\r\n", "$\r\n", "$\r\n"},
                  ""},
        SplitCase{"icom_carriage_return_alone_ends_nothing", Family::Icom, {"$PICOA\r$"}, true,
                  {}, "$PICOA\r$"},
        SplitCase{"pcr_lines", Family::Pcr1000, {"H101\r\nG300\r\nH1?\r\n"}, false,
                  {"H101\r\n", "G300\r\n", "H1?\r\n"}, ""},
        SplitCase{"pcr_bare_signal_query_once_quiet", Family::Pcr1000, {"I1?"}, true, {"I1?"},
                  ""},
        SplitCase{"pcr_bare_signal_query_waits_for_quiet", Family::Pcr1000, {"I1?"}, false, {},
                  "I1?"},
        SplitCase{"pcr_signal_query_with_line_end", Family::Pcr1000, {"I1?", "\r", "\n"}, true,
                  {"I1?\r\n"}, ""},
        SplitCase{"pcr_bare_signal_query_then_a_command", Family::Pcr1000, {"I1?H100\r\n"},
                  false, {"I1?", "H100\r\n"}, ""},
        SplitCase{"pcr_query_inside_a_line_is_not_bare", Family::Pcr1000, {"J4058I1?"}, true,
                  {}, "J4058I1?"},
        SplitCase{"kenwood_semicolons", Family::Ts450s, {"FR0;MD2;FA00008454000;"}, false,
                  {"FR0;", "MD2;", "FA00008454000;"}, ""},
        SplitCase{"kenwood_line_end_is_part_of_the_next", Family::Ts450s, {"FR0;\r\nMD2;"},
                  false, {"FR0;", "\r\nMD2;"}, ""},
        SplitCase{"kenwood_bare_query_text_waits_for_semicolon", Family::Ts450s, {"I1?"}, true,
                  {}, "I1?"},
        SplitCase{"lowe_carriage_returns", Family::Hf150, {"MOD USB\rFRQ8454.000 \r"}, false,
                  {"MOD USB\r", "FRQ8454.000 \r"}, ""},
        SplitCase{"lowe_unfinished", Family::Hf150, {"MOD USB\rFRQ84"}, true, {"MOD USB\r"},
                  "FRQ84"}),
    CaseName<SplitCase>);

struct FaultCase {
  std::string name;
  std::string line;
  std::string fault;  // empty: sound
};

class SentenceFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SentenceFaultTest, ChecksAsAnIcomSetDoes) {
  const FaultCase& c = GetParam();
  EXPECT_EQ(radiosim::SentenceFault(c.line).value_or(""), c.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, SentenceFaultTest,
    ::testing::Values(
        FaultCase{"remote_on", kRemoteOn, ""}, FaultCase{"agc_on", kAgcOn, ""},
        FaultCase{"without_line_end", "$PICOA,90,01,REMOTE,ON*59", ""},
        FaultCase{"checksum_below_sixteen", "$PICOA,90,01,RXF,9.960000*08\r\n", ""},
        FaultCase{"empty_sentence", "$\r\n", ""},
        FaultCase{"wrong_checksum", "$PICOA,90,01,REMOTE,ON*58\r\n",
                  "sentence says 58, computed 59"},
        FaultCase{"checksum_missing_its_leading_zero", "$PICOA,90,01,RXF,9.960000*8\r\n",
                  "checksum \"8\" is not two upper-case hexadecimal digits"},
        FaultCase{"lower_case_checksum", "$PICOA,90,01,TXF,9.960000*0e\r\n",
                  "checksum \"0e\" is not two upper-case hexadecimal digits"},
        FaultCase{"no_checksum", "$PICOA,90,01,REMOTE,ON\r\n", "no \"*\" and checksum"},
        FaultCase{"no_dollar", "PICOA,90,01,REMOTE,ON*59\r\n", "no \"$\" at the start"},
        FaultCase{"body_changed_in_transit", "$PICOA,90,01,REMOTE,OF*59\r\n",
                  "sentence says 59, computed 51"}),
    CaseName<FaultCase>);

TEST(NmeaChecksumTest, IsTheExclusiveOrOfTheBody) {
  EXPECT_EQ(radiosim::NmeaChecksum(""), 0u);
  EXPECT_EQ(radiosim::NmeaChecksum("A"), 0x41u);
  EXPECT_EQ(radiosim::NmeaChecksum("AB"), 0x41u ^ 0x42u);
  EXPECT_EQ(radiosim::NmeaChecksum("PICOA,90,01,REMOTE,ON"), 0x59u);
}

TEST(EscapeTest, LineEndsAndUnprintablesBecomeText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FR0;", "FR0;"},
      {"H101\r\n", "H101\\r\\n"},
      {"\nI17F\r\n", "\\nI17F\\r\\n"},
      {"a\\b", "a\\\\b"},
      {std::string("\x00\x1B\x7F\xFF", 4), "\\x00\\x1B\\x7F\\xFF"},
      {"FRQ8454.000 \r", "FRQ8454.000 \\r"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(radiosim::Escape(bytes), text) << text;
}

TEST(ParseLevelTest, TakesOneOrTwoHexadecimalDigits) {
  const std::vector<std::pair<std::string, std::optional<unsigned>>> cases = {
      {"7F", 0x7F}, {"7f", 0x7F},        {"0", 0},          {"00", 0},
      {"FF", 0xFF}, {"100", std::nullopt}, {"", std::nullopt}, {"G1", std::nullopt},
      {"-1", std::nullopt}, {"+1", std::nullopt}, {" 7", std::nullopt}, {"0x7", std::nullopt},
  };
  for (const auto& [text, level] : cases) EXPECT_EQ(radiosim::ParseLevel(text), level) << text;
}

}  // namespace
