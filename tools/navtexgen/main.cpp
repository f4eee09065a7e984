// sg-navtexgen: a NAVTEX (SITOR collective B mode) message, as a WAV
// recording.

#include <iostream>

#include "siggen/CodePattern.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/SitorCode.h"
#include "toolcli/CommonOptions.h"
#include "toolcli/ReceiverWindow.h"
#include "toolcli/TextFile.h"

namespace {

void ListCodes(const siggen::NavtexBroadcast& broadcast, std::ostream& out) {
  const auto& codes = broadcast.MessageCodes();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    out << i << ' ';
    for (int unit = 0; unit < siggen::sitor::kUnits; ++unit) {
      out << (siggen::UnitOf(codes[i], siggen::sitor::kUnits, unit) ? 'B' : 'Y');
    }
    out << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = "sg-navtexgen";
  siggen::NavtexParameters navtex;
  toolcli::CommonOptions common;
  std::string inlineText, textFile;
  bool listCodes = false;
  toolcli::ArgParser parser(
      program,
      "Writes a NAVTEX broadcast in SITOR collective B mode (FEC): phasing pairs\n"
      "(phasing signal 2 in DX, phasing signal 1 in RX), then the message framed by\n"
      "the header line and \"NNNN\", each character in the 7-unit constant-ratio code\n"
      "and repeated in RX five character slots after its DX copy, three idle alphas\n"
      "to end the emission, then phasing pairs again. 100 baud, 170 Hz shift around\n"
      "2000 Hz by default; B units on the higher tone unless --invert is given.");
  parser.AddString("message", "TEXT", "message body (default: a test message)", inlineText);
  parser.AddString("message-file", "FILE", "send the content of this file as the body", textFile);
  parser.AddString("header", "TEXT", "first line (default \"ZCZC EA01\"; empty for none)",
                   navtex.header);
  parser.AddString("trailer", "TEXT", "last line (default \"NNNN\"; empty for none)",
                   navtex.trailer);
  parser.AddDouble("baud", "RATE", "bits per second (default 100)", navtex.baud);
  parser.AddDouble("shift", "HZ", "distance between the tones (default 170)", navtex.shiftHz);
  parser.AddDouble("centre", "HZ", "midpoint of the tones (default 2000)", navtex.centreHz);
  parser.AddFlag("invert", "put the B units on the lower tone", navtex.invert);
  parser.AddDouble("phasing-seconds", "S", "phasing before the message (default 10)",
                   navtex.phasingSeconds);
  parser.AddDouble("tail-seconds", "S", "phasing after the message (default 8)",
                   navtex.tailSeconds);
  parser.AddIntList("corrupt-dx", "N,M,...",
                    "send the DX copy of these message characters (0 = the first, as "
                    "--list-codes numbers them) as an invalid group",
                    navtex.corruptDx);
  parser.AddIntList("corrupt-rx", "N,M,...", "the same for the RX copy", navtex.corruptRx);
  parser.AddFlag("list-codes", "print each message character's number and 7-unit code", listCodes);
  common.Register(parser);

  const int parsed =
      toolcli::ParseCommandLine(program, parser, common, argc, argv, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  std::string text, error;
  if (!toolcli::ChooseText(inlineText, textFile,
                           "TEST MESSAGE OF THE STORMGLASS SIGNAL GENERATOR. 1234567890", text,
                           error)) {
    std::cerr << program << ": " << error << "\n";
    return toolcli::kExitFailure;
  }
  const auto broadcast = siggen::NavtexBroadcast::Create(navtex, text, error);
  if (!broadcast) {
    std::cerr << program << ": " << error << "\n";
    return toolcli::kExitUsage;
  }
  if (listCodes) ListCodes(*broadcast, std::cout);
  toolcli::WarnOutsideReceiverWindow(program, broadcast->Keying().Tones(), std::cerr);
  return toolcli::WriteRecording(program, *broadcast, common, std::cout, std::cerr);
}
