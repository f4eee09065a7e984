// corvo-decode's command line: help, usage errors that name the fault, the
// values the options give, and the output folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DecodeProgram.h"
#include "PlainAudio.h"
#include "TestBroadcasts.h"
#include "cli/Options.h"
#include "support/ProjectVersion.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks the command line from outside and from inside. Decode runs the program with a list of
// arguments, and the tests compare its exit status and the text on both outputs; ParseOptions is
// called directly where only the resulting values matter. Several tests walk a table of argument
// lists, and Shown labels a failing row with each argument in brackets, so that an empty one still
// appears as []. The folder tests decode a short tone from a temporary folder, a run that succeeds
// unless the output folder is refused.
std::string Shown(const std::vector<std::string>& args) {
  if (args.empty()) return "(nothing)";
  std::string shown;
  for (const std::string& a : args) shown += "[" + a + "]";
  return shown;
}

TEST(CommandLine, HelpPrintsTheUsageAndSucceeds) {
  // Help is asked for in both spellings, without a mode word and after each of the three.
  const std::vector<std::vector<std::string>> asks = {
      {"--help"},        {"-h"}, {"fax", "--help"}, {"telex", "-h"}, {"navtex", "--help"},
      {"fax", "--skew", "1", "--help"},  // help wins over a value that would be refused
  };
  for (const auto& args : asks) {
    const ProgramResult r = Decode(args);
    ASSERT_TRUE(r.exited) << Shown(args);
    EXPECT_EQ(r.exitCode, 0) << Shown(args);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // output begins with the usage line.
    EXPECT_EQ(r.out.rfind("Usage: corvo-decode fax|telex|navtex [OPTIONS] [FILE | -]\n", 0), 0u)
        << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
  }
}

TEST(CommandLine, TheHelpNamesEveryOptionAndEndsWithTheExitStatuses) {
  const ProgramResult r = Decode({"--help"});
  // The newline and two spaces in front tie each name to the start of a help entry, so a mention
  // inside a description does not count. The space or newline behind it keeps a longer option from
  // matching.
  for (const char* option :
       {"\n  --out DIR ", "\n  -q,--quiet ", "\n  -h,--help ", "\n  --lpm 60|90|120|240 ",
        "\n  --ioc 576|288|auto ", "\n  --start manual|auto|continuous\n", "\n  --strict ",
        "\n  --no-strict ", "\n  --chart ", "\n  --modulation TEXT ", "\n  --filter ",
        "\n  --no-stop-tone ", "\n  --skew N ", "\n  --png ", "\n  --straighten ",
        "\n  --no-invert ", "\n  --unshift-on-space ", "\n  --baud B ", "\n  --shift HZ ", "\n  --demodulator enhanced|standard\n",
        "\n  --enhanced "}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
  }
  // Joins the wrapped lines with single spaces, so that the closing paragraph can be compared
  // whatever the places where it is broken. An empty line becomes a newline, which keeps
  // paragraphs apart.
  std::istringstream lines(r.out);
  std::string line, words;
  while (std::getline(lines, line)) {
    // No help line may be wider than 80 characters.
    EXPECT_LE(line.size(), 80u) << line;
    words += (line.empty() ? "\n" : " ") + line;
  }
  // Starts with a space because the joining puts one in front of every line that is not empty.
  const std::string ending =
      " Exit status: 0 the input was read to its end and everything received was saved; 1 the "
      "input could not be read to its end, or something received could not be saved; 2 usage "
      "error or unusable output folder.";
  // Without this check a short output would make the unsigned subtraction below wrap round to a
  // huge position.
  ASSERT_GE(words.size(), ending.size());
  EXPECT_EQ(words.substr(words.size() - ending.size()), ending) << r.out;
}

TEST(CommandLine, VersionPrintsTheProjectVersionAndSucceeds) {
  const std::string version = ProjectVersion();
  // An empty version would let the comparison below accept a line that shows no version at all.
  ASSERT_FALSE(version.empty());
  // Before or after the mode word, and with options that would be refused
  // otherwise: nothing is decoded.
  const std::vector<std::vector<std::string>> asks = {
      {"--version"}, {"fax", "--version"}, {"navtex", "--version", "missing.wav"},
      {"telex", "--out", "/proc/no/such/folder", "--version"}};
  for (const auto& args : asks) {
    const ProgramResult r = Decode(args);
    ASSERT_TRUE(r.exited) << Shown(args);
    EXPECT_EQ(r.exitCode, 0) << Shown(args);
    EXPECT_EQ(r.out, "corvo-decode " + version + "\n") << Shown(args);
    EXPECT_TRUE(r.err.empty()) << Shown(args) << ": " << r.err;
  }
  // Help wins, as over any other option, and lists it.
  const ProgramResult help = Decode({"--version", "--help"});
  EXPECT_EQ(help.out.rfind("Usage: corvo-decode ", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("\n  --version "), std::string::npos) << help.out;
}

struct UsageCase {
  std::vector<std::string> args;
  // The text expected between the program's name and the empty line before the usage.
  std::string message;
};

// Each refusal has the same shape: status 2, the fault and then the usage on the error output, and
// nothing on the standard output.
TEST(CommandLine, UsageErrorsExitWithTwoAndSayWhy) {
  // Shared by the rows for --skew; both limits are themselves accepted, as the table of values
  // further down shows.
  const std::string skewRange = " not in range 8670060 to 8675160";
  // Range rows sit just outside the limits, such as 999 and 2601 for --centre. 44.9 and 1000.5
  // show that fractions are not rounded into range, and 50x that a number with something behind it
  // is refused whole. AUT is refused as input although it is the value stored for auto. An option
  // of another mode is reported as not expected, just like an unknown word.
  const UsageCase cases[] = {
      {{}, "A mode is required: fax, telex or navtex"},
      {{"fog"}, "The following argument was not expected: fog"},
      {{"--quiet", "fax"}, "The following argument was not expected: --quiet"},
      {{"fax", "--lpm", "100"}, "--lpm: 100 not in {60,90,120,240}"},
      {{"fax", "--ioc", "144"}, "--ioc: 144 not in {576,288,auto}"},
      {{"fax", "--ioc", "AUT"}, "--ioc: AUT not in {576,288,auto}"},
      {{"fax", "--start", "later"}, "--start: later not in {manual,auto,continuous}"},
      {{"fax", "--skew", "fast"}, "--skew: Value fast" + skewRange},
      {{"fax", "--skew", "8670059"}, "--skew: Value 8670059" + skewRange},
      {{"fax", "--skew", "8675161"}, "--skew: Value 8675161" + skewRange},
      {{"fax", "--skew", "0"}, "--skew: Value 0" + skewRange},
      {{"fax", "--skew", "-8672620"}, "--skew: Value -8672620" + skewRange},
      // 8672620 + 2^32: the same number once wrapped into 32 bits.
      {{"fax", "--skew", "4303639916"}, "--skew: Value 4303639916" + skewRange},
      {{"fax", "--centre", "999"}, "--centre: Value 999 not in range 1000 to 2600"},
      {{"fax", "--centre", "2601"}, "--centre: Value 2601 not in range 1000 to 2600"},
      {{"fax", "--centre", "low"}, "--centre: Value low not in range 1000 to 2600"},
      {{"fax", "--deviation", "149"}, "--deviation: Value 149 not in range 150 to 600"},
      {{"fax", "--deviation", "601"}, "--deviation: Value 601 not in range 150 to 600"},
      {{"telex", "--centre", "2000"}, "The following argument was not expected: --centre"},
      {{"fax", "--out"}, "--out: 1 required DIR missing"},
      {{"fax", "one.wav", "two.wav"}, "The following argument was not expected: two.wav"},
      {{"telex", "--lpm", "120"}, "The following argument was not expected: --lpm"},
      {{"navtex", "--no-invert"}, "The following argument was not expected: --no-invert"},
      {{"fax", "--unshift-on-space"},
       "The following argument was not expected: --unshift-on-space"},
      {{"fax", "--png=yes"}, "png was given a disallowed flag override"},
      {{"navtex", "--stations", "G"}, "--stations and --subjects need --messages"},
      {{"navtex", "--messages", "d", "--stations", "G1"}, "--stations: letters A to Z expected"},
      {{"navtex", "--messages", "d", "--subjects", ""}, "--subjects: letters A to Z expected"},
      {{"telex", "--messages", "d"}, "The following argument was not expected: --messages"},
      {{"navtex", "--demodulator", "best"}, "--demodulator: best not in {enhanced,standard}"},
      {{"fax", "--demodulator", "STANDARD"}, "--demodulator: STANDARD not in {enhanced,standard}"},
      {{"telex", "--baud", "44.9"}, "--baud: Value 44.9 not in range 45 to 100"},
      {{"telex", "--baud", "101"}, "--baud: Value 101 not in range 45 to 100"},
      {{"telex", "--baud", "fifty"}, "--baud: Value fifty not in range 45 to 100"},
      {{"telex", "--baud", "50x"}, "--baud: Value 50x not in range 45 to 100"},
      {{"telex", "--shift", "49"}, "--shift: Value 49 not in range 50 to 1000"},
      {{"telex", "--shift", "1000.5"}, "--shift: Value 1000.5 not in range 50 to 1000"},
      {{"telex", "--shift"}, "--shift: 1 required HZ missing"},
      {{"navtex", "--baud", "50"}, "The following argument was not expected: --baud"},
      {{"fax", "--shift", "170"}, "The following argument was not expected: --shift"},
  };
  for (const UsageCase& c : cases) {
    const ProgramResult r = Decode(c.args);
    ASSERT_TRUE(r.exited) << Shown(c.args);
    EXPECT_EQ(r.exitCode, 2) << Shown(c.args);
    // Compares the start only: the message has to come first and lead straight into the usage,
    // whose remaining text is not checked here.
    EXPECT_EQ(r.err.rfind("corvo-decode: " + c.message + "\n\nUsage: corvo-decode ", 0), 0u)
        << Shown(c.args) << "\n"
        << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

struct ValueCase {
  std::vector<std::string> args;
  // A predicate and not a full set of expected values, so a row states only the fields it is
  // about.
  std::function<bool(const DecodeOptions&)> holds;
};

// Parsed in this process: what each option sets, without decoding anything.
TEST(CommandLine, OptionsGiveTheirValues) {
  // When an option is repeated, or --enhanced meets --demodulator, the last one given wins. Words
  // are stored in the form used later: auto becomes AUT and standard becomes STANDARD. A baud or
  // shift of 0 means that none was given, which cannot clash with a real value because the
  // accepted ranges start at 45 and 50. After "--" a name with a leading dash is the input, and
  // after the mode a second mode word is a file name as well.
  const ValueCase cases[] = {
      {{"fax"},
       [](const DecodeOptions& o) {
         // The mode word alone: input is "-", the start is manual, the demodulator is ENHANCED and
         // the other fields checked here are empty or false.
         return o.mode == DecodeMode::Fax && o.input == "-" && o.outDir.empty() && !o.quiet &&
                o.lpm.empty() && o.ioc.empty() && o.start == FaxStart::Manual && !o.strict &&
                !o.skew && !o.chart && !o.png && o.demodulator == "ENHANCED" && !o.centreHz &&
                !o.deviationHz;
       }},
      {{"telex", "--demodulator", "standard"},
       [](const DecodeOptions& o) { return o.demodulator == "STANDARD"; }},
      {{"navtex", "--demodulator", "standard", "--demodulator", "enhanced"},
       [](const DecodeOptions& o) { return o.demodulator == "ENHANCED"; }},
      {{"fax", "--demodulator", "standard", "--enhanced"},
       [](const DecodeOptions& o) { return o.demodulator == "ENHANCED"; }},
      {{"fax", "--enhanced", "--demodulator", "standard"},
       [](const DecodeOptions& o) { return o.demodulator == "STANDARD"; }},
      {{"fax", "--skew", "8670060"}, [](const DecodeOptions& o) { return o.skew == 8670060; }},
      {{"fax", "--skew", "8675160"}, [](const DecodeOptions& o) { return o.skew == 8675160; }},
      {{"fax", "--skew=8672620"}, [](const DecodeOptions& o) { return o.skew == 8672620; }},
      {{"fax", "--lpm", "60"}, [](const DecodeOptions& o) { return o.lpm == "60"; }},
      {{"fax", "--centre", "1000", "--deviation", "600"},
       [](const DecodeOptions& o) { return o.centreHz == 1000 && o.deviationHz == 600; }},
      {{"fax", "--centre=2600"},
       [](const DecodeOptions& o) { return o.centreHz == 2600 && !o.deviationHz; }},
      {{"fax", "--deviation", "150"},
       [](const DecodeOptions& o) { return !o.centreHz && o.deviationHz == 150; }},
      {{"fax", "--ioc", "288"}, [](const DecodeOptions& o) { return o.ioc == "288"; }},
      {{"fax", "--ioc", "auto"}, [](const DecodeOptions& o) { return o.ioc == "AUT"; }},
      {{"fax", "--start", "auto"},
       [](const DecodeOptions& o) { return o.start == FaxStart::Auto; }},
      {{"fax", "--start", "continuous"},
       [](const DecodeOptions& o) { return o.start == FaxStart::Continuous; }},
      {{"fax", "--strict"}, [](const DecodeOptions& o) { return o.strict == true; }},
      {{"fax", "--no-strict"}, [](const DecodeOptions& o) { return o.strict == false; }},
      {{"fax", "--strict", "--no-strict"},
       [](const DecodeOptions& o) { return o.strict == false; }},
      {{"fax", "--no-strict", "--strict"}, [](const DecodeOptions& o) { return o.strict == true; }},
      {{"fax", "-q", "--chart", "--modulation", "TP", "--filter", "--no-stop-tone", "--png"},
       [](const DecodeOptions& o) {
         return o.quiet && o.chart && o.modulation == "TP" && o.filter && o.noStopTone && o.png;
       }},
      {{"fax", "--straighten"}, [](const DecodeOptions& o) { return o.straighten && !o.png; }},
      {{"fax", "--out", "a", "--out", "b"}, [](const DecodeOptions& o) { return o.outDir == "b"; }},
      {{"telex", "--no-invert", "--unshift-on-space", "rec.wav"},
       [](const DecodeOptions& o) {
         return o.mode == DecodeMode::Telex && o.noInvert && o.unshiftOnSpace && o.input == "rec.wav";
       }},
      {{"telex"}, [](const DecodeOptions& o) { return o.baud == 0 && o.shiftHz == 0; }},
      {{"telex", "--baud", "75", "--shift", "450"},
       [](const DecodeOptions& o) { return o.baud == 75 && o.shiftHz == 450; }},
      {{"telex", "--baud=45.45", "--shift=1000"},
       [](const DecodeOptions& o) { return o.baud == 45.45 && o.shiftHz == 1000; }},
      {{"telex", "--baud", "100", "--shift", "50"},
       [](const DecodeOptions& o) { return o.baud == 100 && o.shiftHz == 50; }},
      {{"navtex", "-"},
       [](const DecodeOptions& o) { return o.mode == DecodeMode::Navtex && o.input == "-"; }},
      {{"navtex", "--messages", "dir", "--stations", "go", "--subjects", "E"},
       [](const DecodeOptions& o) {
         // Lower-case letters are accepted for --stations and kept as they were typed.
         return o.messagesDir == "dir" && o.stations == "go" && o.subjects == "E";
       }},
      {{"fax", "--", "-odd.wav"}, [](const DecodeOptions& o) { return o.input == "-odd.wav"; }},
      {{"fax", "navtex"},
       [](const DecodeOptions& o) { return o.mode == DecodeMode::Fax && o.input == "navtex"; }},
  };
  for (const ValueCase& c : cases) {
    std::string error;
    const std::optional<DecodeOptions> o = ParseOptions(c.args, error);
    // Has to stop the test on failure, since the checks below dereference the result; the parser's
    // own message is printed with it.
    ASSERT_TRUE(o) << Shown(c.args) << ": " << error;
    EXPECT_FALSE(o->help) << Shown(c.args);
    EXPECT_TRUE(c.holds(*o)) << Shown(c.args);
  }
}

// Input and output both lie in a temporary folder, and each test gets a new one because the
// framework builds a fresh fixture every time.
class OutputFolder : public testing::Test {
 protected:
  // One second of a steady tone: nothing to save, a successful run.
  ProgramResult DecodeInto(const std::string& out) {
    const std::string input = folder / "tone.wav";
    // Only a non-fatal check is possible here: the fatal kind returns without a value, which a
    // function returning ProgramResult does not allow.
    EXPECT_TRUE(WriteWav(input, Tone(1900, 1)));
    return Decode({"fax", "--quiet", "--out", out, input});
  }

  TempFolder folder;
};

TEST_F(OutputFolder, AMissingFolderIsMadeWithItsParents) {
  // a/b/c comes twice on purpose: the first run makes it with its parents, and the second has to
  // accept a folder that is already there. d/e/ shows that a slash at the end does no harm.
  for (const std::string& out : {folder / "a/b/c", folder / "a/b/c", folder / "d/e/"}) {
    const ProgramResult r = DecodeInto(out);
    ASSERT_TRUE(r.exited) << out;
    EXPECT_EQ(r.exitCode, 0) << out << ": " << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // The folder has to exist even though the tone leaves nothing to save in it.
    EXPECT_TRUE(fs::is_directory(out)) << out;
  }
}

TEST_F(OutputFolder, APathTakenByAFileIsRefused) {
  folder.Write("plain", "not a folder");
  // In the first path the last part is a file, in the second a parent is. Both have to give the
  // same system error, "Not a directory".
  for (const std::string& out : {folder / "plain", folder / "plain/sub"}) {
    const ProgramResult r = DecodeInto(out);
    ASSERT_TRUE(r.exited) << out;
    EXPECT_EQ(r.exitCode, 2) << out;
    EXPECT_EQ(r.err, "corvo-decode: cannot create the folder " + out + ": Not a directory\n");
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // The refusal must leave the file that is in the way as it was.
  EXPECT_EQ(folder.Read("plain"), "not a folder");
}

TEST_F(OutputFolder, AFolderThatCannotBeMadeUnderAReadOnlyOneIsRefused) {
  const fs::path locked = folder.path() / "locked";
  fs::create_directory(locked);
  // Replaces all permissions with read and search for the owner, so nobody keeps write permission
  // through the mode bits.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // Asks the system instead of trusting the mode bits, because a privileged user such as root may
  // write here regardless. The folder would then be made and the expected refusal would never
  // come.
  if (access(locked.c_str(), W_OK) == 0) {
    // Has to come before the skip, which leaves the test at once.
    fs::permissions(locked, fs::perms::owner_all);
    GTEST_SKIP() << "this user may write into read-only folders";
  }
  const std::string out = (locked / "sub").string();
  const ProgramResult r = DecodeInto(out);
  // Done right after the run and before any check, because a failing fatal check would return and
  // leave the folder locked.
  fs::permissions(locked, fs::perms::owner_all);  // for the clean-up
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "corvo-decode: cannot create the folder " + out + ": Permission denied\n");
  // A refused run must not leave the folder behind.
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
