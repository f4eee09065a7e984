// A NAVTEX station's traffic: the script of messages read as written or
// refused with the line at fault, and the messages sent one after the other
// as emissions of their own, the damaged ones with both copies spoilt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "siggen/NavtexTraffic.h"
#include "siggen/SitorCode.h"

namespace {

using siggen::TrafficMessage;

TEST(TrafficScript, MessagesAreReadBetweenHeaderAndNnnn) {
  const std::string script =
      "# traffic\r\n"
      "ZCZC GA01\r\n"
      "WRECK\r\n"
      "IN POSITION 5012N 00130W\r\n"
      "NNNN\r\n"
      "\n"
      "@damage 3,20-22\n"
      "@damage 7\n"
      "ZCZC OB03\n"
      "NNNN\n";
  std::vector<TrafficMessage> messages;
  std::string error;
  ASSERT_TRUE(siggen::ParseTrafficScript(script, messages, error)) << error;
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].line, 2);
  EXPECT_EQ(messages[0].header, "ZCZC GA01");
  EXPECT_EQ(messages[0].body, "WRECK\nIN POSITION 5012N 00130W");
  EXPECT_EQ(messages[0].trailer, "NNNN");
  EXPECT_TRUE(messages[0].damaged.empty());
  EXPECT_EQ(messages[1].line, 9);
  EXPECT_EQ(messages[1].header, "ZCZC OB03");
  EXPECT_EQ(messages[1].body, "");
  EXPECT_EQ(messages[1].damaged, (std::vector<int>{3, 20, 21, 22, 7}));
}

struct BadScript {
  const char* script;
  const char* error;
};

TEST(TrafficScript, MistakesNameTheirLine) {
  const BadScript cases[] = {
      {"", "the traffic holds no message"},
      {"# only a comment\n\n", "the traffic holds no message"},
      {"ZCZC GA01\nTEXT\n", "traffic line 1: the message begun here has no \"NNNN\" line"},
      {"ZCZC GA01\nTEXT\nZCZC GA02\nNNNN\n",
       "traffic line 1: the message begun here has no \"NNNN\" line"},
      {"ZCZC GA01\nNNNN\nTEXT\n", "traffic line 3: a message begins with its \"ZCZC\" header line"},
      {"@damage\nZCZC GA01\nNNNN\n", "traffic line 1: \"@damage\" takes character numbers"},
      {"@damage 5-3\nZCZC GA01\nNNNN\n", "traffic line 1: \"@damage\" takes character numbers"},
      {"@damage 5,\nZCZC GA01\nNNNN\n", "traffic line 1: \"@damage\" takes character numbers"},
      {"@damage -1\nZCZC GA01\nNNNN\n", "traffic line 1: \"@damage\" takes character numbers"},
      {"@damage 1-99999999999\nZCZC GA01\nNNNN\n", "traffic line 1: \"@damage\" takes"},
      {"ZCZC GA01\nNNNN\n@damage 4\n", "the traffic ends with \"@damage\" but no message"},
  };
  for (const BadScript& c : cases) {
    std::vector<TrafficMessage> messages;
    std::string error;
    EXPECT_FALSE(siggen::ParseTrafficScript(c.script, messages, error)) << c.script;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << "\n" << error;
  }
}

std::vector<TrafficMessage> Parsed(const std::string& script) {
  std::vector<TrafficMessage> messages;
  std::string error;
  EXPECT_TRUE(siggen::ParseTrafficScript(script, messages, error)) << error;
  return messages;
}

TEST(NavtexTraffic, SendsTheMessagesBackToBackWithPhasingBetween) {
  siggen::NavtexParameters emission;
  emission.phasingSeconds = 2.0;
  emission.tailSeconds = 1.0;
  std::string error;
  const auto traffic = siggen::NavtexTraffic::Create(
      emission, 0.5, Parsed("ZCZC GA01\nWRECK\nNNNN\n@damage 9,11\nZCZC OB03\nGALE\nNNNN\n"),
      error);
  ASSERT_TRUE(traffic) << error;
  const auto& broadcasts = traffic->Broadcasts();
  ASSERT_EQ(broadcasts.size(), 2u);
  // Whole phasing pairs of 140 ms: 2 s before the first, 0.5 s before the
  // second, and the tail only after the last.
  EXPECT_EQ(broadcasts[0].PhasingPairs(), 15);
  EXPECT_EQ(broadcasts[1].PhasingPairs(), 4);
  const double pair = 2 * broadcasts[0].SlotSeconds();
  const auto slots = [](const siggen::NavtexBroadcast& b) { return b.Slots().size() / 2; };
  EXPECT_EQ(slots(broadcasts[0]), 15 + broadcasts[0].MessageCodes().size() + 3);
  EXPECT_EQ(slots(broadcasts[1]), 4 + broadcasts[1].MessageCodes().size() + 3 + 8);
  EXPECT_DOUBLE_EQ(traffic->StartOf(1), broadcasts[0].Duration());
  EXPECT_NEAR(traffic->Duration(), pair * double(slots(broadcasts[0]) + slots(broadcasts[1])),
              1e-9);
  // Each moment keys what its own broadcast keys there.
  for (double t = 0.0; t < traffic->Duration(); t += 0.0123) {
    const std::size_t i = t < traffic->StartOf(1) ? 0 : 1;
    ASSERT_EQ(traffic->FrequencyAt(t), broadcasts[i].FrequencyAt(t - traffic->StartOf(i))) << t;
  }
  // Damage spoils both copies of the listed characters and nothing else.
  const auto& damaged = broadcasts[1];
  for (int i = 0; i < static_cast<int>(damaged.MessageCodes().size()); ++i) {
    const bool spoilt = i == 9 || i == 11;
    const auto dx = static_cast<std::size_t>(damaged.DxSlotOf(i));
    EXPECT_EQ(damaged.Slots()[dx] == siggen::sitor::kInvalid, spoilt) << i;
    EXPECT_EQ(damaged.Slots()[dx + 5] == siggen::sitor::kInvalid, spoilt) << i;
  }
}

TEST(NavtexTraffic, AMessageThatCannotBeSentNamesItsLine) {
  const BadScript cases[] = {
      {"ZCZC GA01\nNNNN\n\nZCZC GA02\nA_B\nNNNN\n", "traffic line 4: the telex alphabet"},
      {"ZCZC GA01\nNNNN\n@damage 400\nZCZC GA02\nNNNN\n",
       "traffic line 4: cannot corrupt the DX copy of character 400"},
  };
  for (const BadScript& c : cases) {
    std::string error;
    EXPECT_FALSE(siggen::NavtexTraffic::Create({}, 1.0, Parsed(c.script), error)) << c.script;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  std::string error;
  EXPECT_FALSE(siggen::NavtexTraffic::Create({}, -1.0, Parsed("ZCZC A\nNNNN\n"), error));
  EXPECT_EQ(error, "the gap between messages must not be negative");
}

}  // namespace
