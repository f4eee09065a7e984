// corvo-decode navtex --messages: a recording of traffic from several
// stations, with repeats, a damaged copy followed by a clean one and
// messages that are not selected, filed into a store that a second run on
// the same recording finds full.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DecodeProgram.h"
#include "TestBroadcasts.h"
#include "siggen/NavtexBroadcast.h"
#include "support/TempFolder.h"

namespace {

struct Sent {
  const char* identity;
  const char* body;  // letters and spaces only, so no shift falls among the damage
  bool damaged;
};

// Repeats that come four hours apart on the air, a few seconds apart here.
const Sent kTraffic[] = {
    {"GA01", "WRECK DANGEROUS TO NAVIGATION IN THE WESTERN APPROACHES", false},
    {"GE02", "FORECAST WEST OR SOUTHWEST FOUR OR FIVE OCCASIONALLY SIX", false},
    {"OB03", "GALE WARNING WEST SEVEN TO SEVERE GALE NINE LATER", true},
    {"KC04", "ICE REPORT NO ICE OBSERVED IN THE NORTHERN SEA", false},
    {"OE05", "FORECAST NORTHERLY BACKING WESTERLY THREE OR FOUR", false},
    {"GA01", "WRECK DANGEROUS TO NAVIGATION IN THE WESTERN APPROACHES", false},
    {"OB03", "GALE WARNING WEST SEVEN TO SEVERE GALE NINE LATER", false},
    {"GE02", "FORECAST WEST OR SOUTHWEST FOUR OR FIVE OCCASIONALLY SIX", false},
    {"OB03", "GALE WARNING WEST SEVEN TO SEVERE GALE NINE LATER", true},
    {"KA06", "BUOY ADRIFT NEAR THE LIGHTSHIP", false},
};

// Four characters of the body lost in both copies: 4 of the 66 of the
// message, 6.1 %.
constexpr int kBodyStart = 14;  // after "ZCZC OB03", its shifts and the line end
const std::vector<int> kLost = {kBodyStart + 5, kBodyStart + 15, kBodyStart + 25, kBodyStart + 35};

class NavtexMessagesDecode : public testing::Test {
 protected:
  void SetUp() override {
    BackToBack traffic;
    for (const Sent& s : kTraffic) {
      siggen::NavtexParameters p;
      p.header = std::string("ZCZC ") + s.identity;
      p.phasingSeconds = 4;
      if (s.damaged) p.corruptDx = p.corruptRx = kLost;
      std::string error;
      auto broadcast = siggen::NavtexBroadcast::Create(p, s.body, error);
      ASSERT_TRUE(broadcast) << error;
      traffic.Add(std::make_unique<siggen::NavtexBroadcast>(std::move(*broadcast)));
    }
    std::string error;
    ASSERT_TRUE(WriteWholeBlocks(traffic, recording, error)) << error;
  }

  ProgramResult Run() {
    return Decode(
        {"navtex", "--messages", store, "--stations", "go", "--subjects", "e", recording});
  }

  TempFolder folder;
  const std::string recording = folder / "traffic.wav";
  const std::string store = folder / "messages";
};

TEST_F(NavtexMessagesDecode, StoresEachMessageOnceAndASecondRunAddsNothing) {
  const ProgramResult first = Run();
  ASSERT_TRUE(first.exited);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(Lines(first.out), (std::vector<std::string>{
                                  "GA01\tNavigational warnings\t0.0%\tnew",
                                  "GE02\tMeteorological forecasts\t0.0%\tnew",
                                  "OB03\tMeteorological warnings\t6.1%\tnew",
                                  "KC04\tIce reports\t0.0%\trejected",
                                  "OE05\tMeteorological forecasts\t0.0%\tnew",
                                  "GA01\tNavigational warnings\t0.0%\trepeat",
                                  "OB03\tMeteorological warnings\t0.0%\tagain",
                                  "GE02\tMeteorological forecasts\t0.0%\trepeat",
                                  "OB03\tMeteorological warnings\t6.1%\trepeat",
                                  "KA06\tNavigational warnings\t0.0%\trejected",
                              }));
  const std::vector<std::string> files = FilesIn(store);
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(files[0].substr(0, 5), "GA01_");
  EXPECT_EQ(files[1].substr(0, 5), "GE02_");
  EXPECT_EQ(files[2].substr(0, 5), "OB03_");
  EXPECT_EQ(files[3].substr(0, 5), "OE05_");
  EXPECT_EQ(files[4], "index.txt");
  // The clean copy of OB03 is the one kept.
  EXPECT_EQ(folder.Read("messages/" + files[2]),
            "ZCZC OB03\r\nGALE WARNING WEST SEVEN TO SEVERE GALE NINE LATER\r\nNNNN");

  const ProgramResult second = Run();
  ASSERT_TRUE(second.exited);
  EXPECT_EQ(second.exitCode, 0) << second.err;
  for (const std::string& line : Lines(second.out)) {
    EXPECT_EQ(line.find("\tnew"), std::string::npos) << line;
    EXPECT_EQ(line.find("\tagain"), std::string::npos) << line;
  }
  EXPECT_EQ(Lines(second.out).size(), Lines(first.out).size());
  EXPECT_EQ(FilesIn(store), files);
}

TEST_F(NavtexMessagesDecode, ADamagedIndexIsReportedAndRebuilt) {
  ASSERT_EQ(Run().exitCode, 0);
  folder.Write("messages/index.txt", "scrambled");
  const ProgramResult again = Run();
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_NE(again.err.find("is damaged"), std::string::npos) << again.err;
  EXPECT_EQ(Lines(again.out)[0], "GA01\tNavigational warnings\t0.0%\trepeat");
}

TEST_F(NavtexMessagesDecode, AFolderThatCannotBeMadeIsAUsageFailure) {
  folder.Write("taken", "a file");
  const ProgramResult r = Decode({"navtex", "--messages", folder / "taken", recording});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("Cannot use the NAVTEX message folder"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
