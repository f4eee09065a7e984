// sg-telexgen: a radio-telex (ITA2, FSK) transmission of a text, as a WAV
// recording.

#include <iostream>

#include "siggen/TelexBroadcast.h"
#include "toolcli/CommandLine.h"
#include "toolcli/CommonOptions.h"
#include "toolcli/NumberOptions.h"
#include "toolcli/ReceiverWindow.h"
#include "toolcli/TextOptions.h"

using toolcli::AddNumber;
using toolcli::AddSeconds;
using toolcli::Sign;

namespace {

const char* const kDescription =
    "Writes a radio-telex transmission: ITA2 start-stop characters (letters and\n"
    "figures shifts inserted as needed, a newline sent as CR LF) keyed between two\n"
    "tones, with steady mark before and after. Mark is the higher tone unless\n"
    "--invert is given. The receiver finds tones between 1076.7 and 2691.7 Hz.";

}  // namespace

int main(int argc, char** argv) {
  const std::string program = "sg-telexgen";
  siggen::TelexParameters telex;
  toolcli::CommonOptions common;
  toolcli::TextOptions textOptions;
  CLI::App app(kDescription, program);
  toolcli::ApplyConventions(app);
  textOptions.Register(app, "--text", "text to send (default: a test sentence)",
                       "send the content of this file");
  AddNumber(app, "--baud", telex.baud, "RATE", "bits per second, e.g. 45.45, 50, 75 (default 50)",
            Sign::AboveZero);
  AddNumber(app, "--shift", telex.shiftHz, "HZ", "distance between the tones (default 170)",
            Sign::AboveZero);
  AddNumber(app, "--centre", telex.centreHz, "HZ", "midpoint of the tones (default 2000)",
            Sign::AboveZero);
  AddNumber(app, "--stop-bits", telex.stopBits, "N",
            "length of the stop element: 1, 1.5 or 2 bits (default 1.5)", Sign::AboveZero);
  app.add_flag("--invert", telex.invert, "put mark on the lower tone");
  AddSeconds(app, "--idle-before", telex.idleBeforeSeconds,
             "steady mark before the text (default 2)");
  AddSeconds(app, "--idle-after", telex.idleAfterSeconds, "steady mark after the text (default 2)");
  app.add_flag("--unshift-on-space", telex.unshiftOnSpace,
               "repeat the figures shift after a space, for receivers that unshift on space");
  common.Register(app);

  const int parsed = toolcli::ParseCommandLine(app, argc, argv, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  std::string text, error;
  if (!textOptions.Choose("RYRYRYRYRY THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789\n",
                          text, error))
    return toolcli::Fail(program, error, toolcli::kExitFailure, std::cerr);
  const auto broadcast = siggen::TelexBroadcast::Create(telex, text, error);
  if (!broadcast) return toolcli::Fail(program, error, toolcli::kExitUsage, std::cerr);
  toolcli::WarnOutsideReceiverWindow(program, broadcast->Keying().Tones(), std::cerr);
  return toolcli::WriteRecording(program, *broadcast, common, std::cout, std::cerr);
}
