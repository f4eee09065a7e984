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
#include "toolcli/TextOptions.h"

using toolcli::AddNumber;
using toolcli::AddSeconds;
using toolcli::Sign;

namespace {

const char* const kDescription =
    "Writes a NAVTEX broadcast in SITOR collective B mode (FEC): phasing pairs\n"
    "(phasing signal 2 in DX, phasing signal 1 in RX), then the message framed by\n"
    "the header line and \"NNNN\", each character in the 7-unit constant-ratio code\n"
    "and repeated in RX five character slots after its DX copy, three idle alphas\n"
    "to end the emission, then phasing pairs again. 100 baud, 170 Hz shift around\n"
    "2000 Hz by default; B units on the higher tone unless --invert is given.";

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
  toolcli::TextOptions message;
  bool listCodes = false;
  CLI::App app(kDescription, program);
  toolcli::ApplyConventions(app);
  message.Register(app, "--message", "message body (default: a test message)",
                   "send the content of this file as the body");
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
  AddSeconds(app, "--phasing-seconds", navtex.phasingSeconds,
             "phasing before the message (default 10)");
  AddSeconds(app, "--tail-seconds", navtex.tailSeconds, "phasing after the message (default 8)");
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
  if (!message.Choose("TEST MESSAGE OF THE STORMGLASS SIGNAL GENERATOR. 1234567890", text, error))
    return toolcli::Fail(program, error, toolcli::kExitFailure, std::cerr);
  const auto broadcast = siggen::NavtexBroadcast::Create(navtex, text, error);
  if (!broadcast) return toolcli::Fail(program, error, toolcli::kExitUsage, std::cerr);
  if (listCodes) ListCodes(*broadcast, std::cout);
  toolcli::WarnOutsideReceiverWindow(program, broadcast->Keying().Tones(), std::cerr);
  return toolcli::WriteRecording(program, *broadcast, common, std::cout, std::cerr);
}
