#include <gtest/gtest.h>

#include "app/dialogs/FaxConfigRules.h"
#include "reception/Skew.h"

TEST(FaxConfigRules, NumberBoxesTakeAnOptionalSignThenDigitsOnly) {
  struct Case {
    const char* text;
    std::optional<long> expected;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"128", 128},
      {"-5", -5},
      {"+7", 7},
      {"0001200", 1200},
      {"999999999", 999999999},
      {"12a", {}},
      {" 12", {}},
      {"12 ", {}},
      {"-", {}},
      {"+", {}},
      {"1.5", {}},
      {"--1", {}},
      {"1-", {}},
      {"9999999999", {}},
      {"x", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseDialogNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(FaxConfigRules, AnOutOfRangeNumberIsKeptButRefused) {
  int value = 500;
  EXPECT_FALSE(CheckNumberBox("1201", 0, kPassLimit, value));
  EXPECT_EQ(value, 1201);
  EXPECT_FALSE(CheckNumberBox("-1", 0, kPassLimit, value));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(CheckNumberBox("1200", 0, kPassLimit, value));
  EXPECT_EQ(value, 1200);
}

TEST(FaxConfigRules, ANonNumberLeavesTheValueAlone) {
  int value = 128;
  EXPECT_FALSE(CheckNumberBox("12a", 0, kSkewBoxLimit, value));
  EXPECT_EQ(value, 128);
}

TEST(FaxConfigRules, AnEmptyBoxIsZero) {
  int value = 128;
  EXPECT_TRUE(CheckNumberBox("", 0, kSkewBoxLimit, value));
  EXPECT_EQ(value, 0);
}

TEST(FaxConfigRules, SkewShowsAsStepsOfTwentyTruncatedTowardZero) {
  EXPECT_EQ(SkewDisplay(8672620), 128);
  EXPECT_EQ(SkewDisplay(8670060), 0);
  EXPECT_EQ(SkewDisplay(8675180), 256);
  EXPECT_EQ(SkewDisplay(8670079), 0);
  EXPECT_EQ(SkewDisplay(8670059), 0);   // -1 / 20 truncates to 0, not -1
  EXPECT_EQ(SkewDisplay(8670039), -1);  // -21 / 20
  EXPECT_EQ(SkewFromDisplay(0), 8670060);
  EXPECT_EQ(SkewFromDisplay(128), 8672620);
  EXPECT_EQ(SkewFromDisplay(255), 8675160);
}
