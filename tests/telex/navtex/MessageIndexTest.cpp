#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "telex/navtex/MessageAssembler.h"
#include "telex/navtex/MessageIndex.h"

namespace {

constexpr std::time_t kNoon = 1'797'336'000;  // 2026-12-15 12:00:00 UTC

TEST(UtcTimes, WriteAndReadBack) {
  EXPECT_EQ(UtcText(kNoon), "20261215T120000Z");
  EXPECT_EQ(UtcText(kNoon + 3661), "20261215T130101Z");
  EXPECT_EQ(ParseUtcText("20261215T120000Z"), kNoon);
  EXPECT_EQ(ParseUtcText("19700101T000000Z"), 0);
}

class BadUtcTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(BadUtcTexts, AreRefused) {
  EXPECT_FALSE(ParseUtcText(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, BadUtcTexts,
                         ::testing::Values("", "20261215T120000", "20261215 120000Z",
                                           "20261315T120000Z", "20261232T120000Z",
                                           "20260230T120000Z", "20261215T240000Z",
                                           "20261215T126000Z", "2026121xT120000Z",
                                           "20261215T12000+Z", "20261215T120000ZZ"));

struct NameCase {
  const char* identity;
  int variant;
  const char* name;
};

class MessageFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(MessageFileNames, NameIdentityAndTimeBothWays) {
  const NavtexIdentity id = std::string(GetParam().identity) == "unidentified"
                                ? NavtexIdentity{}
                                : ParseHeader(std::string(" ") + GetParam().identity);
  EXPECT_EQ(MessageFileName(id, kNoon, GetParam().variant), GetParam().name);
  NavtexIdentity back;
  std::time_t received = 0;
  ASSERT_TRUE(ParseMessageFileName(GetParam().name, back, received));
  EXPECT_EQ(back, id);
  EXPECT_EQ(received, kNoon);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MessageFileNames,
    ::testing::Values(NameCase{"FA01", 1, "FA01_20261215T120000Z.txt"},
                      NameCase{"ZZ00", 2, "ZZ00_20261215T120000Z-2.txt"},
                      NameCase{"unidentified", 1, "unidentified_20261215T120000Z.txt"},
                      NameCase{"unidentified", 3, "unidentified_20261215T120000Z-3.txt"}));

class OtherFileNames : public ::testing::TestWithParam<const char*> {};

TEST_P(OtherFileNames, AreNoMessageFiles) {
  NavtexIdentity id;
  std::time_t received = 0;
  EXPECT_FALSE(ParseMessageFileName(GetParam(), id, received));
}

INSTANTIATE_TEST_SUITE_P(
    Names, OtherFileNames,
    ::testing::Values("index.txt", ".txt", "FA01_20261215T120000Z", "FA01_20261215T120000Z.dib",
                      "FA1_20261215T120000Z.txt", "FA01-20261215T120000Z.txt",
                      "FA01_20261215T120000Z-1.txt", "FA01_20261215T120000Z-.txt",
                      "unknown_20261215T120000Z.txt", ".index.txt.123.0.part"));

std::vector<IndexEntry> SomeEntries() {
  const NavtexIdentity fa01 = ParseHeader(" FA01");
  const NavtexIdentity ob00 = ParseHeader(" OB00");
  return {IndexEntry{fa01, kNoon, {0, 120}, 3, MessageFileName(fa01, kNoon, 1)},
          IndexEntry{ob00, kNoon + 60, {7, 90}, 1, MessageFileName(ob00, kNoon + 60, 1)},
          IndexEntry{{}, kNoon + 60, {12, 30}, 1, MessageFileName({}, kNoon + 60, 2)}};
}

TEST(Index, ReadsBackWhatItWrites) {
  const std::vector<IndexEntry> entries = SomeEntries();
  std::vector<IndexEntry> back;
  std::string error;
  ASSERT_TRUE(ParseIndex(FormatIndex(entries), back, error)) << error;
  EXPECT_EQ(back, entries);
}

TEST(Index, LeavesOutEntriesWhoseFileWasNotWritten) {
  std::vector<IndexEntry> entries = SomeEntries();
  entries[1].file.clear();
  std::vector<IndexEntry> back;
  std::string error;
  ASSERT_TRUE(ParseIndex(FormatIndex(entries), back, error)) << error;
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1], entries[2]);
}

struct DamageCase {
  const char* name;
  std::string text;
  const char* error;
};

class DamagedIndex : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedIndex, IsRefusedWithTheReason) {
  std::vector<IndexEntry> back;
  std::string error;
  EXPECT_FALSE(ParseIndex(GetParam().text, back, error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_TRUE(back.empty());
}

const std::string kGood = FormatIndex(SomeEntries());
const std::string kHead = "Stormglass NAVTEX index 1\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedIndex,
    ::testing::Values(
        DamageCase{"Empty", "", "the index ends part way through a line"},
        DamageCase{"Cut", kGood.substr(0, kGood.size() - 5),
                   "the index ends part way through a line"},
        DamageCase{"Garbage", "\x01\x02\xff\n",
                   "the index does not start with \"Stormglass NAVTEX index 1\""},
        DamageCase{"BlankLine", kHead + "\n", "line 2 of the index is damaged"},
        DamageCase{"FewFields", kHead + "FA01\t20261215T120000Z\t0\t120\t1\n",
                   "line 2 of the index is damaged"},
        DamageCase{"BadIdentity",
                   kHead + "F*01\t20261215T120000Z\t0\t120\t1\tFA01_20261215T120000Z.txt\n",
                   "line 2 of the index is damaged"},
        DamageCase{"BadTime",
                   kHead + "FA01\t20261215T250000Z\t0\t120\t1\tFA01_20261215T120000Z.txt\n",
                   "line 2 of the index is damaged"},
        DamageCase{"MoreLostThanAll",
                   kHead + "FA01\t20261215T120000Z\t121\t120\t1\tFA01_20261215T120000Z.txt\n",
                   "line 2 of the index is damaged"},
        DamageCase{"LeadingZero",
                   kHead + "FA01\t20261215T120000Z\t00\t120\t1\tFA01_20261215T120000Z.txt\n",
                   "line 2 of the index is damaged"},
        DamageCase{"TrailingSpace",
                   kHead + "FA01\t20261215T120000Z\t0\t120\t1\tFA01_20261215T120000Z.txt \n",
                   "line 2 of the index is damaged"},
        DamageCase{"NoCopies",
                   kHead + "FA01\t20261215T120000Z\t0\t120\t0\tFA01_20261215T120000Z.txt\n",
                   "line 2 of the index is damaged"},
        DamageCase{"NegativeCount",
                   kHead + "FA01\t20261215T120000Z\t-1\t120\t1\tFA01_20261215T120000Z.txt\n",
                   "line 2 of the index is damaged"},
        DamageCase{"FileOfAnotherIdentity",
                   kHead + "FA01\t20261215T120000Z\t0\t120\t1\tFA02_20261215T120000Z.txt\n",
                   "line 2 of the index is damaged"},
        DamageCase{"FileOutsideTheFolder",
                   kHead + "FA01\t20261215T120000Z\t0\t120\t1\t../FA01_20261215T120000Z.txt\n",
                   "line 2 of the index is damaged"},
        DamageCase{"SecondLineDamaged", kGood + "FA01\tx\n", "line 5 of the index is damaged"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
