// An hour of a NAVTEX station's traffic as the generator sends it (three
// stations, many subjects, the repeats of four hours later pressed in
// after the first copies, a damaged copy before its clean one), received
// by corvo-decode navtex --messages into a store, twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DecodeProgram.h"
#include "RunProgram.h"
#include "support/TempFolder.h"

namespace {

// Four characters of the body lost in both copies, as a burst of
// interference leaves them: 4 of the 66 characters of the message, 6.1 %.
// The body begins at character 14, after "ZCZC OB03", its shifts and the
// line end.
const char* const kDamage = "@damage 19,29,39,49\n";

const char* const kWreck =
    "ZCZC GA01\nWRECK DANGEROUS TO NAVIGATION IN THE WESTERN APPROACHES\nNNNN\n";
const char* const kForecast =
    "ZCZC GE02\nFORECAST WEST OR SOUTHWEST FOUR OR FIVE OCCASIONALLY SIX\nNNNN\n";
const char* const kGale = "ZCZC OB03\nGALE WARNING WEST SEVEN TO SEVERE GALE NINE LATER\nNNNN\n";
const char* const kBuoy = "ZCZC KA04\nBUOY ADRIFT NEAR THE LIGHTSHIP\nNNNN\n";
const char* const kIce = "ZCZC OC05\nICE REPORT NO ICE OBSERVED IN THE NORTHERN SEA\nNNNN\n";
const char* const kRescue = "ZCZC OD06\nSEARCH AND RESCUE FISHING VESSEL OVERDUE\nNNNN\n";
const char* const kLight = "ZCZC GL07\nFURTHER WARNING LIGHT UNLIT AT THE HARBOUR ENTRANCE\nNNNN\n";
const char* const kNothing = "ZCZC GZ00\nQRU\nNNNN\n";

// What each message of the traffic comes to, in the order sent, with the
// stations G and O and the subject E selected.
struct Heard {
  std::string script;
  const char* line;
};

const std::vector<Heard> kTraffic = {
    {kWreck, "GA01\tNavigational warnings\t0.0%\tnew"},
    {kForecast, "GE02\tMeteorological forecasts\t0.0%\tnew"},
    {std::string(kDamage) + kGale, "OB03\tMeteorological warnings\t6.1%\tnew"},
    {kBuoy, "KA04\tNavigational warnings\t0.0%\trejected"},  // station K
    {kIce, "OC05\tIce reports\t0.0%\trejected"},             // subject C
    // Never rejected: search and rescue, further navigational warnings.
    {kRescue, "OD06\tSearch and rescue, piracy\t0.0%\tnew"},
    {kLight, "GL07\tFurther navigational warnings\t0.0%\tnew"},
    {kNothing, "GZ00\tNo messages on hand\t0.0%\tnew"},
    // Four hours later.
    {kWreck, "GA01\tNavigational warnings\t0.0%\trepeat"},
    {kGale, "OB03\tMeteorological warnings\t0.0%\tagain"},
    {kForecast, "GE02\tMeteorological forecasts\t0.0%\trepeat"},
    {kBuoy, "KA04\tNavigational warnings\t0.0%\trejected"},
    {std::string(kDamage) + kGale, "OB03\tMeteorological warnings\t6.1%\trepeat"},
    {kRescue, "OD06\tSearch and rescue, piracy\t0.0%\trepeat"},
};

class NavtexTrafficDecode : public testing::Test {
 protected:
  void SetUp() override {
    std::string script = "# an hour of traffic, the repeats pressed in\n";
    for (const Heard& h : kTraffic) script += h.script + "\n";
    folder.Write("traffic.txt", script);
    ProgramRun run;
    run.args = {"--traffic",
                folder / "traffic.txt",
                "--gap-seconds",
                "3",
                "--noise",
                "15",
                "--seed",
                "4",
                "-o",
                recording};
    const ProgramResult made = RunProgram(SG_NAVTEXGEN, run);
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }

  ProgramResult Run() {
    return Decode(
        {"navtex", "--messages", store, "--stations", "GO", "--subjects", "E", recording});
  }

  TempFolder folder;
  const std::string recording = folder / "traffic.wav";
  const std::string store = folder / "messages";
};

TEST_F(NavtexTrafficDecode, FilesEachAcceptedMessageOnceAndASecondRunAddsNothing) {
  const ProgramResult first = Run();
  ASSERT_TRUE(first.exited);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  std::vector<std::string> expected;
  for (const Heard& h : kTraffic) expected.push_back(h.line);
  EXPECT_EQ(Lines(first.out), expected);

  const std::vector<std::string> files = FilesIn(store);
  const std::vector<std::string> stored = {"GA01_", "GE02_", "GL07_", "GZ00_", "OB03_", "OD06_"};
  ASSERT_EQ(files.size(), stored.size() + 1) << testing::PrintToString(files);
  for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(files[i].substr(0, 5), stored[i]);
  EXPECT_EQ(files.back(), "index.txt");
  // The clean copy of the gale warning replaced the damaged one.
  EXPECT_EQ(folder.Read("messages/" + files[4]),
            "ZCZC OB03\r\nGALE WARNING WEST SEVEN TO SEVERE GALE NINE LATER\r\nNNNN");
  const std::string index = folder.Read("messages/index.txt");
  for (const char* id : {"GA01", "GE02", "OB03", "OD06", "GL07"})
    EXPECT_NE(index.find(id), std::string::npos) << id << " missing from\n" << index;
  for (const char* id : {"KA04", "OC05"})
    EXPECT_EQ(index.find(id), std::string::npos) << id << " in\n" << index;

  const ProgramResult second = Run();
  EXPECT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(Lines(second.out).size(), kTraffic.size()) << second.out;
  for (const std::string& line : Lines(second.out)) {
    // Only the message that says there are none is shown every time.
    if (line.starts_with("GZ00")) continue;
    EXPECT_EQ(line.find("\tnew"), std::string::npos) << line;
    EXPECT_EQ(line.find("\tagain"), std::string::npos) << line;
  }
  EXPECT_EQ(FilesIn(store).size(), files.size() + 1) << "a second copy of GZ00 only";
}

}  // namespace
