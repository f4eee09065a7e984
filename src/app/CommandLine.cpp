#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

const char* const kEnvironment =
    "Environment: STORMGLASS_DATA=folder of the installed data,\n"
    "             STORMGLASS_FAST_START=1 skips the start-up pauses,\n"
    "             STORMGLASS_TIME_SCALE=F runs reception F times as long (0.1: ten\n"
    "             times as fast; recordings are paced to match).";

// The usage line spells out every option, as the receiver has so few.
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
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.option_defaults()->disable_flag_override();
  // Handled as soon as it is read, before any value is checked.
  app.set_help_flag();
  app.add_flag_callback("-h,--help", [] { throw CLI::CallForHelp(); }, "this text")
      ->trigger_on_parse();
  app.add_option("--audio-file", line.audioFile,
                 "receive from this recording instead of the capture source")
      ->type_name("PATH")
      ->check(NotEmpty("needs the path of a recording"));
  app.add_flag("--autostart", line.autostart, "wait for the next fax and receive it once started");
  app.add_option("FILE", line.file, "picture (.dib) or text (.txt) to open at start")
      ->type_name("");
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  CLI::App app;
  Describe(app, line);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    line.help = true;
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, e.what()};
  }
  return {line, {}};
}

std::string CommandLineUsage() {
  CommandLine line;
  CLI::App app;
  Describe(app, line);
  return app.help();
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
