// corvo-decode --enhanced on a fax tuned away from 1600/2400 Hz: it finds
// the tuning and says so, or takes it from --centre and --deviation.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DecodeProgram.h"
#include "TestBroadcasts.h"
#include "siggen/FaxBroadcast.h"
#include "support/TempFolder.h"

namespace {

struct TuningRun {
  const char* name;
  std::vector<std::string> options;
  std::size_t pictures;
  const char* said;  // the tuning on standard error; "" for none
};

class FaxTuningDecode : public testing::TestWithParam<TuningRun> {
 protected:
  static std::string Recording(const TempFolder& folder) {
    std::string error;
    const std::string path = folder / "broadcast.wav";
    EXPECT_TRUE(WriteRecording(LowTunedBroadcast(), path, error)) << error;
    return path;
  }
  TempFolder folder;
};

// The line corvo-decode writes once the tuning is known.
std::string TuningSaid(const std::string& err) {
  const std::string prefix = "corvo-decode: fax tuning ";
  for (const std::string& line : Lines(err))
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return "";
}

TEST_P(FaxTuningDecode, TakesTheTuningFoundOrGiven) {
  const TuningRun& run = GetParam();
  const std::string out = folder / "out";
  std::vector<std::string> args{"fax", "--start", "auto", "--out", out};
  args.insert(args.end(), run.options.begin(), run.options.end());
  args.push_back(Recording(folder));
  const ProgramResult r = Decode(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(FilesIn(out).size(), run.pictures) << r.err;
  const std::string said = TuningSaid(r.err);
  if (std::string(run.said) != "found") {
    EXPECT_EQ(said, run.said) << r.err;
    return;
  }
  int black = 0, white = 0;
  ASSERT_EQ(std::sscanf(said.c_str(), "%d/%d Hz", &black, &white), 2) << r.err;
  EXPECT_NEAR(black, 1450, 30);
  EXPECT_NEAR(white, 2250, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Options, FaxTuningDecode,
    testing::Values(
        // The zero-crossing demodulator reads white 150 Hz low as grey.
        TuningRun{"Standard", {"--demodulator", "standard"}, 0, ""},
        TuningRun{"EnhancedFindsIt", {}, 1, "found"},
        TuningRun{"GivenByHand",
                  {"--enhanced", "--centre", "1850", "--deviation", "400"},
                  1,
                  "1450/2250 Hz"},
        TuningRun{"OnlyTheCentre", {"--enhanced", "--centre", "1850"}, 1, "1450/2250 Hz"},
        // Given too wide, white is 200 Hz short of white: no phasing.
        TuningRun{"GivenTooWide",
                  {"--enhanced", "--centre", "1850", "--deviation", "600"},
                  0,
                  "1250/2450 Hz"},
        TuningRun{"Quiet", {"--enhanced", "-q"}, 1, ""}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
