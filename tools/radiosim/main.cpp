// sg-radiosim: a receiver on a pseudo-terminal, to try the radio controls
// without a radio. Prints the device to give the program as its radio port,
// then logs every command received with the line speed it came at.

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "common/cmdline/Conventions.h"
#include "common/cmdline/Parse.h"
#include "radiosim/PseudoTerminal.h"
#include "radiosim/Receiver.h"
#include "radiosim/SimulatorLoop.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char* const kDescription =
    "Plays a computer-controlled receiver on a pseudo-terminal. The first line\n"
    "printed is the device to give as the radio port. Then every command received\n"
    "is logged as one line: the line speed in bit/s and the bytes, CR and LF\n"
    "written as \\r and \\n. ICOM sentences are checked (\"bad checksum\" lines) and\n"
    "echoed; the IC-PCR1000 acknowledges commands and answers I1? with the signal\n"
    "level; the TS-450S and the Lowe HF-150 stay silent. Type \"level 7F\" to\n"
    "change the signal level. Ends on end of input, SIGINT or SIGTERM.";

struct Options {
  std::string family;
  std::string level = "40";
  std::string log;
};

// SIGINT and SIGTERM arrive as readable data, so the loop ends cleanly
// between two commands.
int StopSignals() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  if (sigprocmask(SIG_BLOCK, &stops, nullptr) != 0) return -1;
  return signalfd(-1, &stops, SFD_CLOEXEC);
}

int Fail(const std::string& error, int status) {
  std::cerr << "sg-radiosim: " << error << '\n';
  return status;
}

int Simulate(radiosim::Family family, unsigned level, std::ostream& log) {
  const int stop = StopSignals();
  if (stop < 0) return Fail("cannot catch SIGINT and SIGTERM", kExitFailure);
  radiosim::PseudoTerminal line;
  std::string why;
  if (!line.Open(why)) return Fail("no pseudo-terminal: " + why, kExitFailure);
  std::cout << line.SlavePath() << std::endl;
  radiosim::Receiver receiver(family, level,
                              [&log](const std::string& entry) { log << entry << std::endl; });
  radiosim::SimulatorLoop loop(line, receiver, {STDIN_FILENO, stop},
                               [](const std::string& notice) {
                                 std::cerr << "sg-radiosim: " << notice << std::endl;
                               });
  loop.Run();
  close(stop);
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app(kDescription, "sg-radiosim");
  cmdline::ApplyConventions(app, "show this text");
  app.add_option("--family", options.family, "receiver to play: icom, pcr1000, ts450s or hf150")
      ->required()
      ->check(CLI::IsMember(radiosim::FamilyNames()));
  app.add_option("--level", options.level,
                 "IC-PCR1000 signal level, hex 00-FF (default 40)")
      ->type_name("HEX");
  app.add_option("--log", options.log, "log to this file, not standard output")
      ->type_name("FILE");
  const cmdline::Parsed parsed =
      cmdline::Parse(app, std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.outcome == cmdline::Outcome::HelpAsked) {
    std::cout << app.help();
    return kExitOk;
  }
  if (parsed.outcome == cmdline::Outcome::Mistake) {
    return Fail(parsed.error + " (see --help)", kExitUsage);
  }
  const std::optional<unsigned> level = radiosim::ParseLevel(options.level);
  if (!level) {
    return Fail("--level: \"" + options.level + "\" is not a hexadecimal level 00 to FF",
                kExitUsage);
  }
  const radiosim::Family family = *radiosim::FamilyNamed(options.family);
  if (options.log.empty()) return Simulate(family, *level, std::cout);
  std::ofstream file(options.log, std::ios::trunc);
  if (!file) return Fail("cannot write the log file " + options.log, kExitFailure);
  return Simulate(family, *level, file);
}
