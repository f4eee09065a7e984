// tabula: the schedule editor. It takes no arguments besides --help and
// --version; anything else is refused before the toolkit starts (which,
// without a display, would end the program with a toolkit error instead).

#include <wx/app.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/cmdline/Conventions.h"
#include "common/cmdline/Parse.h"
#include "editor/Tabula.h"

#ifndef STORMGLASS_VERSION
#define STORMGLASS_VERSION "unknown"
#endif

namespace {

// Returns the exit status when the command line was handled here.
std::optional<int> HandleCommandLine(int argc, char** argv) {
  CLI::App app(
      "tabula: browse the weather-fax stations and write reception timetables "
      "(default.skd) for corvo's AutoSchedule.",
      "tabula");
  cmdline::ApplyConventions(app, "Show this help and exit");
  bool version = false;
  app.add_flag("--version", version, "Show the version and exit");
  const std::vector<std::string> args(argv + 1, argv + argc);
  const cmdline::Parsed parsed = cmdline::Parse(app, args);
  if (parsed.outcome == cmdline::Outcome::HelpAsked) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  }
  if (parsed.outcome == cmdline::Outcome::Mistake) {
    std::fprintf(stderr, "tabula: %s\nRun tabula --help for the options.\n", parsed.error.c_str());
    return 2;
  }
  if (version) {
    std::printf("tabula %s\n", STORMGLASS_VERSION);
    return 0;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
  wxApp::SetInstance(new Tabula);
  return wxEntry(argc, argv);
}
