// sg-navtexgen: a NAVTEX (SITOR collective B mode) message, as a WAV
// recording.

#include <iostream>

#include "siggen/CodePattern.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/SitorCode.h"
#include "toolcli/CommandLine.h"
#include "toolcli/CommonOptions.h"
#include "toolcli/NumberOptions.h"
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
  CLI::App app(
      "Writes a NAVTEX broadcast in SITOR collective B mode (FEC): phasing pairs\n"
      "(phasing signal 2 in DX, phasing signal 1 in RX), then the message framed by\n"
      "the header line and \"NNNN\", each character in the 7-unit constant-ratio code\n"
      "and repeated in RX five character slots after its DX copy, three idle alphas\n"
      "to end the emission, then phasing pairs again. 100 baud, 170 Hz shift around\n"
      "2000 Hz by default; B units on the higher tone unless --invert is given.",
      program);
  toolcli::ApplyConventions(app);
  using toolcli::AddNumber;
  using toolcli::Sign;
  app.add_option("--message", inlineText, "message body (default: a test message)")
      ->type_name("TEXT");
  app.add_option("--message-file", textFile, "send the content of this file as the body")
      ->type_name("FILE");
  app.add_option("--header", navtex.header, "first line (default \"ZCZC EA01\"; empty for none)")
      ->type_name("TEXT");
  app.add_option("--trailer", navtex.trailer, "last line (default \"NNNN\"; empty for none)")
      ->type_name("TEXT");
  AddNumber(app, "--baud", navtex.baud, "RATE", "bits per second (default 100)", Sign::AboveZero);
  AddNumber(app, "--shift", navtex.shiftHz, "HZ", "distance between the tones (default 170)",
            Sign::AboveZero);
  AddNumber(app, "--centre", navtex.centreHz, "HZ", "midpoint of the tones (default 2000)",
            Sign::AboveZero);
  app.add_flag("--invert", navtex.invert, "put the B units on the lower tone");
  AddNumber(app, "--phasing-seconds", navtex.phasingSeconds, "S",
            "phasing before the message (default 10)", Sign::ZeroOrMore);
  AddNumber(app, "--tail-seconds", navtex.tailSeconds, "S", "phasing after the message (default 8)",
            Sign::ZeroOrMore);
  toolcli::AddNumberList(app, "--corrupt-dx", navtex.corruptDx, "N,M,...",
                         "send the DX copy of these message characters (0 = the first, as "
                         "--list-codes numbers them) as an invalid group");
  toolcli::AddNumberList(app, "--corrupt-rx", navtex.corruptRx, "N,M,...",
                         "the same for the RX copy");
  app.add_flag("--list-codes", listCodes, "print each message character's number and 7-unit code");
  common.Register(app);

  const int parsed = toolcli::ParseCommandLine(app, argc, argv, std::cout, std::cerr);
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
