// sg-radiosim as a user runs it: the device on the first line, the log on
// standard output or in a file, level instructions on standard input, a
// clean end on end of input, SIGINT or SIGTERM, and clear refusals.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../CaseName.h"
#include "ControllerLine.h"
#include "ProgramRun.h"

namespace {

// What arrives on the controller's line within a second.
std::string AnswerOn(ControllerLine& line, std::size_t bytes) {
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (got.size() < bytes && std::chrono::steady_clock::now() < deadline) {
    got += line.Read();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

TEST(RadioSimProgramTest, PrintsTheDeviceThenLogsEachCommand) {
  ProgramRun sim(SG_RADIOSIM, {"--family", "icom"});
  const std::optional<std::string> device = sim.Line();
  ASSERT_TRUE(device.has_value()) << sim.Errors();
  EXPECT_EQ(device->rfind("/dev/pts/", 0), 0u) << *device;
  ControllerLine line(*device);
  ASSERT_TRUE(line.IsOpen());
  ASSERT_TRUE(line.SetSpeed(B4800));
  const std::string sentence = "$PICOA,90,01,REMOTE,ON*59\r\n";
  ASSERT_TRUE(line.Write(sentence + "$PICOA,90,01,AGC,ON*19\r\n"));
  EXPECT_EQ(sim.Line(), "4800 $PICOA,90,01,REMOTE,ON*59\\r\\n");
  EXPECT_EQ(sim.Line(), "4800 $PICOA,90,01,AGC,ON*19\\r\\n");
  EXPECT_EQ(sim.Line(), "bad checksum: sentence says 19, computed 18");
  EXPECT_EQ(AnswerOn(line, sentence.size()), sentence);
  sim.CloseInput();
  EXPECT_EQ(sim.Status(), 0);
}

TEST(RadioSimProgramTest, LevelFromTheCommandLineThenFromInput) {
  ProgramRun sim(SG_RADIOSIM, {"--family", "pcr1000", "--level", "7f"});
  const std::optional<std::string> device = sim.Line();
  ASSERT_TRUE(device.has_value()) << sim.Errors();
  ControllerLine line(*device);
  ASSERT_TRUE(line.SetSpeed(B9600));
  line.Write("I1?\r\n");
  EXPECT_EQ(sim.Line(), "9600 I1?\\r\\n");
  EXPECT_EQ(AnswerOn(line, 7), "\nI17F\r\n");
  sim.Type("level 0c\nlevel up\n");
  // The instruction and the next query travel apart: ask until it shows.
  std::string answer;
  for (int i = 0; i < 50 && answer != "\nI10C\r\n"; ++i) {
    line.Write("I1?\r\n");
    answer = AnswerOn(line, 7);
  }
  EXPECT_EQ(answer, "\nI10C\r\n");
  sim.CloseInput();
  EXPECT_EQ(sim.Status(), 0);
  EXPECT_NE(sim.Errors().find("not understood: \"level up\""), std::string::npos) << sim.Errors();
}

TEST(RadioSimProgramTest, LogGoesToTheFileGiven) {
  const std::string log = ::testing::TempDir() + "radiosim_" + std::to_string(::getpid()) + ".log";
  ProgramRun sim(SG_RADIOSIM, {"--family", "hf150", "--log", log});
  const std::optional<std::string> device = sim.Line();
  ASSERT_TRUE(device.has_value()) << sim.Errors();
  ControllerLine line(*device);
  ASSERT_TRUE(line.SetSpeed(B1200));
  line.Write("MOD USB\rFRQ84");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  sim.Signal(SIGTERM);
  EXPECT_EQ(sim.Status(), 0);
  EXPECT_EQ(sim.Line(), std::nullopt) << "nothing on standard output but the device";
  std::ifstream file(log);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), "1200 MOD USB\\r\n1200 FRQ84 (unfinished)\n");
  std::remove(log.c_str());
}

struct EndCase {
  std::string name;
  int signal;  // 0: end of input
};

class RadioSimEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(RadioSimEndTest, EndsCleanlyAndHangsUpTheLine) {
  ProgramRun sim(SG_RADIOSIM, {"--family", "ts450s"});
  const std::optional<std::string> device = sim.Line();
  ASSERT_TRUE(device.has_value()) << sim.Errors();
  ControllerLine line(*device);
  ASSERT_TRUE(line.Write("FR0;"));
  EXPECT_TRUE(sim.Line().has_value());
  if (GetParam().signal != 0) {
    sim.Signal(GetParam().signal);
  } else {
    sim.CloseInput();
  }
  EXPECT_EQ(sim.Status(), 0);
  EXPECT_EQ(sim.Errors(), "");
  errno = 0;
  EXPECT_FALSE(line.Write("MD2;"));
  EXPECT_EQ(errno, EIO);
}

INSTANTIATE_TEST_SUITE_P(Ways, RadioSimEndTest,
                         ::testing::Values(EndCase{"end_of_input", 0},
                                           EndCase{"sigterm", SIGTERM},
                                           EndCase{"sigint", SIGINT}),
                         CaseName<EndCase>);

struct RefusalCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string said;
};

class RadioSimRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RadioSimRefusalTest, WrongCommandLineIsRefusedWithAReason) {
  ProgramRun sim(SG_RADIOSIM, GetParam().arguments);
  EXPECT_EQ(sim.Status(), 2);
  EXPECT_EQ(sim.Line(), std::nullopt) << "no device is offered";
  EXPECT_NE(sim.Errors().find(GetParam().said), std::string::npos) << sim.Errors();
  EXPECT_EQ(sim.Errors().rfind("sg-radiosim: ", 0), 0u) << sim.Errors();
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, RadioSimRefusalTest,
    ::testing::Values(
        RefusalCase{"no_family", {}, "--family is required"},
        RefusalCase{"unknown_family", {"--family", "ic-7300"}, "--family"},
        RefusalCase{"level_too_high", {"--family", "pcr1000", "--level", "1FF"}, "--level"},
        RefusalCase{"level_not_hexadecimal", {"--family", "pcr1000", "--level", "zz"},
                    "\"zz\" is not a hexadecimal level"},
        RefusalCase{"stray_argument", {"--family", "icom", "extra"}, "extra"}),
    CaseName<RefusalCase>);

TEST(RadioSimProgramTest, UnwritableLogIsRefusedBeforeOfferingADevice) {
  ProgramRun sim(SG_RADIOSIM, {"--family", "icom", "--log", "/nonexistent-dir/sim.log"});
  EXPECT_EQ(sim.Status(), 1);
  EXPECT_EQ(sim.Line(), std::nullopt);
  EXPECT_NE(sim.Errors().find("/nonexistent-dir/sim.log"), std::string::npos) << sim.Errors();
}

TEST(RadioSimProgramTest, HelpNamesTheFamiliesAndFitsTheTerminal) {
  ProgramRun sim(SG_RADIOSIM, {"--family", "bogus", "--help"});
  std::string help;
  for (std::optional<std::string> line; (line = sim.Line());) {
    EXPECT_LE(line->size(), 80u) << *line;
    help += *line + "\n";
  }
  EXPECT_EQ(sim.Status(), 0);
  for (const char* part : {"Usage:", "--family", "icom", "pcr1000", "ts450s", "hf150", "--level",
                           "--log", "level 7F"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

}  // namespace
