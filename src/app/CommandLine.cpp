#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "common/cmdline/Conventions.h"
#include "common/cmdline/Parse.h"

#ifndef STORMGLASS_VERSION
#error "the build gives the project's version as STORMGLASS_VERSION"
#endif

namespace {

const char* const kEnvironment =
    "Environment: STORMGLASS_DATA=folder of the installed data,\n"
    "             STORMGLASS_FAST_START=1 skips the start-up pauses,\n"
    "             STORMGLASS_TIME_SCALE=F runs reception F times as long (0.1: ten\n"
    "             times as fast; recordings are paced to match).";

// Apart from corvo-decode's and the generators' layouts: this one spells
// out every option in the usage line, as the receiver has so few.
class UsageLayout : public CLI::Formatter {
 public:
  UsageLayout() { column_width(21); }

  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string usage = get_label("Usage") + ": " + name;
    for (const CLI::Option* option : app->get_options()) {
      if (!option->check_name("--help"))
        usage += " [" + option->get_name() + make_option_opts(option) + "]";
    }
    return usage + "\n";
  }
};

CLI::Validator NotEmpty(const std::string& needs) {
  return CLI::Validator(
      [needs](std::string& value) { return value.empty() ? needs : std::string(); }, "");
}

void Describe(CLI::App& app, CommandLine& line) {
  app.name("corvo");
  app.footer(kEnvironment);
  app.formatter(std::make_shared<UsageLayout>());
  cmdline::ApplyConventions(app, "this text");
  app.add_option("--audio-file", line.audioFile,
                 "receive from this recording instead of the capture source")
      ->type_name("PATH")
      ->check(NotEmpty("needs the path of a recording"));
  app.add_flag("--autostart", line.autostart, "wait for the next fax and receive it once started");
  app.add_option("--timetable", line.timetable,
                 "run this timetable unattended (default: default.skd of the working folder)")
      ->type_name("[SKD]")
      ->expected(0, 1)
      ->default_str("");
  app.add_flag("--version", line.version, "print the version and end");
  app.add_option("FILE", line.file, "picture (.dib) or text (.txt) to open at start")
      ->type_name("");
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  CLI::App app;
  Describe(app, line);
  const cmdline::Parsed parsed = cmdline::Parse(app, args);
  if (parsed.outcome == cmdline::Outcome::Mistake) return {std::nullopt, parsed.error};
  line.help = parsed.outcome == cmdline::Outcome::HelpAsked;
  return {line, {}};
}

std::string CommandLineUsage() {
  CommandLine line;
  CLI::App app;
  Describe(app, line);
  return app.help();
}

std::string VersionText() {
  return std::string("corvo ") + STORMGLASS_VERSION + "\n";
}

bool FastStart() {
  const char* value = std::getenv("STORMGLASS_FAST_START");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

void StartupPause(int milliseconds) {
  if (!FastStart()) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

double TimeScale() {
  const char* value = std::getenv("STORMGLASS_TIME_SCALE");
  if (value == nullptr || *value == '\0') return 1.0;
  char* end = nullptr;
  const double scale = std::strtod(value, &end);
  if (*end != '\0' || !std::isfinite(scale) || scale <= 0) return 1.0;
  return scale;
}

int ScaledMs(int milliseconds) {
  if (milliseconds <= 0) return milliseconds;
  const double scaled = std::round(milliseconds * TimeScale());
  if (scaled < 1) return 1;
  if (scaled > 24 * 3600 * 1000.0) return 24 * 3600 * 1000;
  return static_cast<int>(scaled);
}
