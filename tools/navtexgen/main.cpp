// sg-navtexgen: a NAVTEX (SITOR collective B mode) message, or a station's
// traffic of several, as a WAV recording.

#include <iostream>

#include "siggen/CodePattern.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/NavtexTraffic.h"
#include "siggen/SitorCode.h"
#include "toolcli/CommandLine.h"
#include "toolcli/CommonOptions.h"
#include "toolcli/NumberOptions.h"
#include "toolcli/ReceiverWindow.h"
#include "toolcli/TextFile.h"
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
    "2000 Hz by default; B units on the higher tone unless --invert is given.\n"
    "With --traffic, several messages one after the other, each its own emission\n"
    "with phasing before it: a file of blocks from a \"ZCZC\" header line to a\n"
    "\"NNNN\" line; \"#\" begins a comment; a line \"@damage 20,30,40-42\" before a\n"
    "block sends both copies of those characters of it as invalid groups.";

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

// The traffic file's messages back to back; nothing when the file cannot be
// read (`status` failure) or its traffic cannot be sent (`status` usage).
std::optional<siggen::NavtexTraffic> ReadTraffic(const std::string& path,
                                                 const siggen::NavtexParameters& emission,
                                                 double gapSeconds, int& status,
                                                 std::string& error) {
  std::string script;
  status = toolcli::kExitFailure;
  if (!toolcli::ReadTextFile(path, script, error)) return std::nullopt;
  status = toolcli::kExitUsage;
  std::vector<siggen::TrafficMessage> messages;
  if (!siggen::ParseTrafficScript(script, messages, error)) return std::nullopt;
  return siggen::NavtexTraffic::Create(emission, gapSeconds, messages, error);
}

int WriteTraffic(const std::string& program, const std::string& path,
                 const siggen::NavtexParameters& emission, double gapSeconds, bool listCodes,
                 const toolcli::CommonOptions& common) {
  int status = 0;
  std::string error;
  const auto traffic = ReadTraffic(path, emission, gapSeconds, status, error);
  if (!traffic) return toolcli::Fail(program, error, status, std::cerr);
  const auto& broadcasts = traffic->Broadcasts();
  for (std::size_t i = 0; listCodes && i < broadcasts.size(); ++i) {
    std::cout << "message " << i + 1 << '\n';
    ListCodes(broadcasts[i], std::cout);
  }
  toolcli::WarnOutsideReceiverWindow(program, traffic->Broadcasts()[0].Keying().Tones(), std::cerr);
  return toolcli::WriteRecording(program, *traffic, common, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = "sg-navtexgen";
  siggen::NavtexParameters navtex;
  toolcli::CommonOptions common;
  toolcli::TextOptions message;
  bool listCodes = false;
  std::string trafficPath;
  double gapSeconds = 4.0;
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
  CLI::Option* traffic =
      app.add_option("--traffic", trafficPath,
                     "send the messages of this traffic file one after the other (see above) "
                     "instead of one message")
          ->type_name("FILE");
  AddSeconds(app, "--gap-seconds", gapSeconds,
             "with --traffic: phasing between one message's end and the next (default 4)")
      ->needs(traffic);
  for (const char* single :
       {"--message", "--message-file", "--header", "--trailer", "--corrupt-dx", "--corrupt-rx"})
    traffic->excludes(single);
  common.Register(app);

  const int parsed = toolcli::ParseCommandLine(app, argc, argv, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  if (!trafficPath.empty())
    return WriteTraffic(program, trafficPath, navtex, gapSeconds, listCodes, common);
  std::string text, error;
  if (!message.Choose("TEST MESSAGE OF THE STORMGLASS SIGNAL GENERATOR. 1234567890", text, error))
    return toolcli::Fail(program, error, toolcli::kExitFailure, std::cerr);
  const auto broadcast = siggen::NavtexBroadcast::Create(navtex, text, error);
  if (!broadcast) return toolcli::Fail(program, error, toolcli::kExitUsage, std::cerr);
  if (listCodes) ListCodes(*broadcast, std::cout);
  toolcli::WarnOutsideReceiverWindow(program, broadcast->Keying().Tones(), std::cerr);
  return toolcli::WriteRecording(program, *broadcast, common, std::cout, std::cerr);
}
