// sg-telexgen: a radio-telex (ITA2, FSK) transmission of a text, as a WAV
// recording.

#include <iostream>

#include "siggen/TelexBroadcast.h"
#include "toolcli/CommonOptions.h"
#include "toolcli/ReceiverWindow.h"
#include "toolcli/TextFile.h"

int main(int argc, char** argv) {
  const std::string program = "sg-telexgen";
  siggen::TelexParameters telex;
  toolcli::CommonOptions common;
  std::string inlineText, textFile;
  toolcli::ArgParser parser(
      program,
      "Writes a radio-telex transmission: ITA2 start-stop characters (letters and\n"
      "figures shifts inserted as needed, a newline sent as CR LF) keyed between two\n"
      "tones, with steady mark before and after. Mark is the higher tone unless\n"
      "--invert is given. The receiver finds tones between 1076.7 and 2691.7 Hz.");
  parser.AddString("text", "TEXT", "text to send (default: a test sentence)", inlineText);
  parser.AddString("text-file", "FILE", "send the content of this file", textFile);
  parser.AddDouble("baud", "RATE", "bits per second, e.g. 45.45, 50, 75 (default 50)", telex.baud);
  parser.AddDouble("shift", "HZ", "distance between the tones (default 170)", telex.shiftHz);
  parser.AddDouble("centre", "HZ", "midpoint of the tones (default 2000)", telex.centreHz);
  parser.AddDouble("stop-bits", "N",
                   "length of the stop element: 1, 1.5 or 2 bits "
                   "(default 1.5)",
                   telex.stopBits);
  parser.AddFlag("invert", "put mark on the lower tone", telex.invert);
  parser.AddDouble("idle-before", "S", "steady mark before the text (default 2)",
                   telex.idleBeforeSeconds);
  parser.AddDouble("idle-after", "S", "steady mark after the text (default 2)",
                   telex.idleAfterSeconds);
  parser.AddFlag("unshift-on-space",
                 "repeat the figures shift after a space, for receivers that unshift on space",
                 telex.unshiftOnSpace);
  common.Register(parser);

  const int parsed =
      toolcli::ParseCommandLine(program, parser, common, argc, argv, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  std::string text, error;
  if (!toolcli::ChooseText(inlineText, textFile,
                           "RYRYRYRYRY THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789\n",
                           text, error)) {
    std::cerr << program << ": " << error << "\n";
    return toolcli::kExitFailure;
  }
  const auto broadcast = siggen::TelexBroadcast::Create(telex, text, error);
  if (!broadcast) {
    std::cerr << program << ": " << error << "\n";
    return toolcli::kExitUsage;
  }
  toolcli::WarnOutsideReceiverWindow(program, broadcast->Keying().Tones(), std::cerr);
  return toolcli::WriteRecording(program, *broadcast, common, std::cout, std::cerr);
}
