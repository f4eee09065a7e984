#include <gtest/gtest.h>

#include <vector>

#include "telex/navtex/MessageAssembler.h"
#include "telex/navtex/MessageMemory.h"

namespace {

constexpr std::time_t kStart = 1'797'336'000;
constexpr ErrorCount kClean{0, 200};
constexpr ErrorCount kDamaged{20, 200};
constexpr ErrorCount kWorse{40, 200};
constexpr ErrorCount kSlightlyDamaged{2, 200};

IndexEntry Stored(const char* identity, ErrorCount errors, std::time_t received = kStart) {
  return IndexEntry{ParseHeader(std::string(" ") + identity), received, errors, 1, "x"};
}

struct DecideCase {
  const char* name;
  std::vector<IndexEntry> stored;
  const char* header;
  ErrorCount copy;
  std::time_t after;  // seconds since kStart
  Outcome outcome;
  int entry;
  bool keepCopy;
};

class Repeats : public ::testing::TestWithParam<DecideCase> {};

TEST_P(Repeats, AreSuppressedOnlyAfterACorrectCopy) {
  const DecideCase& c = GetParam();
  const Decision d = Decide(c.stored, ParseHeader(c.header), c.copy, kStart + c.after);
  EXPECT_EQ(d.outcome, c.outcome);
  EXPECT_EQ(d.entry, c.entry);
  EXPECT_EQ(d.keepCopy, c.keepCopy);
}

constexpr std::time_t kHour = 3600;

INSTANTIATE_TEST_SUITE_P(
    Cases, Repeats,
    ::testing::Values(
        DecideCase{"FirstCopy", {}, " FA01", kClean, 0, Outcome::kNew, -1, true},
        DecideCase{"FirstCopyDamaged", {}, " FA01", kDamaged, 0, Outcome::kNew, -1, true},
        DecideCase{
            "OtherIdentity", {Stored("FA01", kClean)}, " FA02", kClean, 0, Outcome::kNew, -1, true},
        DecideCase{"RepeatOfCorrect",
                   {Stored("FA01", kClean)},
                   " FA01",
                   kClean,
                   4 * kHour,
                   Outcome::kRepeat,
                   0,
                   false},
        DecideCase{"DamagedRepeatOfCorrect",
                   {Stored("FA01", kClean)},
                   " FA01",
                   kDamaged,
                   4 * kHour,
                   Outcome::kRepeat,
                   0,
                   false},
        DecideCase{"JustBelowTheLimitIsCorrect",
                   {Stored("FA01", kSlightlyDamaged)},
                   " FA01",
                   kClean,
                   kHour,
                   Outcome::kRepeat,
                   0,
                   false},
        DecideCase{"CleanAfterDamaged",
                   {Stored("FA01", kDamaged)},
                   " FA01",
                   kClean,
                   4 * kHour,
                   Outcome::kAgain,
                   0,
                   true},
        DecideCase{"BetterDamagedAfterDamaged",
                   {Stored("FA01", kWorse)},
                   " FA01",
                   kDamaged,
                   4 * kHour,
                   Outcome::kAgain,
                   0,
                   true},
        DecideCase{"WorseAfterDamaged",
                   {Stored("FA01", kDamaged)},
                   " FA01",
                   kWorse,
                   4 * kHour,
                   Outcome::kAgain,
                   0,
                   false},
        DecideCase{"SerialZeroNeverSuppressed",
                   {Stored("FA00", kClean)},
                   " FA00",
                   kClean,
                   kHour,
                   Outcome::kNew,
                   -1,
                   true},
        DecideCase{"UnidentifiedNeverSuppressed",
                   {IndexEntry{{}, kStart, kClean, 1, "x"}},
                   "",
                   kClean,
                   kHour,
                   Outcome::kNew,
                   -1,
                   true},
        DecideCase{"RememberedJustUnder72Hours",
                   {Stored("FA01", kClean)},
                   " FA01",
                   kClean,
                   72 * kHour - 1,
                   Outcome::kRepeat,
                   0,
                   false},
        DecideCase{"ForgottenAt72Hours",
                   {Stored("FA01", kClean)},
                   " FA01",
                   kClean,
                   72 * kHour,
                   Outcome::kNew,
                   -1,
                   true},
        DecideCase{"LatestEntryCounts",
                   {Stored("FA01", kClean, kStart - 80 * kHour), Stored("FA01", kDamaged, kStart)},
                   " FA01",
                   kClean,
                   kHour,
                   Outcome::kAgain,
                   1,
                   true},
        DecideCase{"OldEntryForgottenNewOneRemembered",
                   {Stored("FA01", kDamaged, kStart - 80 * kHour), Stored("FA01", kClean, kStart)},
                   " FA01",
                   kDamaged,
                   kHour,
                   Outcome::kRepeat,
                   1,
                   false}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
