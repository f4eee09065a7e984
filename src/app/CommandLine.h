#pragma once
// The receiver's command line:
//
//   corvo [--audio-file PATH] [--autostart] [--timetable [SKD]] [--version] [FILE]
//
// FILE is a picture or text file opened at start instead of the most recent
// one. --audio-file takes the audio for this run from a recording instead of
// the configured capture source; --autostart arms an automatic start once the
// program is up; --timetable starts unattended operation with a timetable
// file (without one: "default.skd" of the working folder), as if AutoSchedule
// had been confirmed, so a station comes back by itself after a restart.
// --version prints VersionText() and ends, as --help prints the usage.

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::string file;                      // empty: open the most recent file
  std::optional<std::string> audioFile;  // overrides the capture source
  bool autostart = false;
  std::optional<std::string> timetable;  // set: start the timetable; empty: default.skd
  bool help = false;
  bool version = false;
};

struct CommandLineResult {
  std::optional<CommandLine> options;  // empty when the line is wrong
  std::string error;                   // why, for the user
};

// `args` excludes the program name. "--" ends the options; --help wins over
// anything else on the line.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineUsage();
// "corvo <version>" and a line end: the version of the build.
std::string VersionText();

// Start-up normally pauses (one second in the main frame, three after the
// splash picture). STORMGLASS_FAST_START=1 in the environment skips the
// pauses, for tests and scripted runs.
bool FastStart();
// Sleeps `milliseconds` unless FastStart().
void StartupPause(int milliseconds);

// STORMGLASS_TIME_SCALE=<factor> (default 1, e.g. 0.1) multiplies the
// reception tick intervals, the pauses a reception's start makes and the
// pacing of a recording, so that a test receives a long recording in a
// fraction of its length with the very same order of processing. Values
// that are not a positive number count as 1.
double TimeScale();
// `milliseconds` scaled by TimeScale(), at least 1 when it was positive.
int ScaledMs(int milliseconds);
