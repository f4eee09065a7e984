#include <gtest/gtest.h>

#include "measure/TextScore.h"

TEST(TextScore, EditDistanceCountsSubstitutionsLossesAndInventions) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  } cases[] = {
      {"", "", 0},           {"ABC", "ABC", 0},       {"ABC", "", 3},         {"", "XY", 2},
      {"ABC", "A#C", 1},     {"ABCDEF", "ABDEF", 1},  {"ABC", "XABC", 1},     {"KITTEN", "SITTING", 3},
      {"GALE 8", "8 GALE", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(measure::EditDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(measure::EditDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
  }
}

TEST(TextScore, CharacterErrorRateIsPerSentCharacter) {
  EXPECT_DOUBLE_EQ(measure::CharacterErrorRate("ABCD", "ABCD"), 0.0);
  EXPECT_DOUBLE_EQ(measure::CharacterErrorRate("ABCD", "AB#D"), 0.25);
  EXPECT_DOUBLE_EQ(measure::CharacterErrorRate("ABCD", ""), 1.0);
  EXPECT_DOUBLE_EQ(measure::CharacterErrorRate("", "XY"), 2.0);
}
