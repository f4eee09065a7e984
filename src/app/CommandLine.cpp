#include "app/CommandLine.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      if (!line.file.empty()) return {std::nullopt, "Only one file can be opened at start: " + arg};
      line.file = arg;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--audio-file") {
      if (i + 1 >= args.size()) return {std::nullopt, "--audio-file needs the path of a recording"};
      line.audioFile = args[++i];
    } else if (arg.rfind("--audio-file=", 0) == 0) {
      line.audioFile = arg.substr(std::strlen("--audio-file="));
    } else if (arg == "--autostart") {
      line.autostart = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else {
      return {std::nullopt, "Unknown option " + arg};
    }
  }
  if (line.audioFile && line.audioFile->empty())
    return {std::nullopt, "--audio-file needs the path of a recording"};
  return {line, {}};
}

const char* CommandLineUsage() {
  return "Usage: corvo [--audio-file PATH] [--autostart] [FILE]\n"
         "  FILE               picture (.dib) or text (.txt) to open at start\n"
         "  --audio-file PATH  receive from this recording instead of the capture source\n"
         "  --autostart        wait for the next fax and receive it once started\n"
         "Environment: STORMGLASS_DATA=folder of the installed data,\n"
         "             STORMGLASS_FAST_START=1 skips the start-up pauses,\n"
         "             STORMGLASS_TIME_SCALE=F runs reception F times as long (0.1: ten\n"
         "             times as fast; recordings are paced to match).\n";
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
