#include "cli/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "cli/UsageLayout.h"
#include "common/cmdline/Conventions.h"
#include "common/cmdline/Parse.h"
#include "reception/FaxTuningSetting.h"
#include "telex/enhanced/EnhancedTelexDecoder.h"

#ifndef STORMGLASS_VERSION
#error "the build gives the project's version as STORMGLASS_VERSION"
#endif

namespace {

// The receiver's properties dialog takes a skew box of 0 ... 255 and stores
// box * 20 + 8670060: the receiver's range of pixel clocks.
constexpr long kLowestSkew = 8670060;
constexpr long kHighestSkew = kLowestSkew + 255 * 20;

const char* const kCommonGroup = "Common options";
const char* const kFaxGroup = "Fax options (defaults are the receiver's settings defaults)";
const char* const kTelexGroup = "Telex options";
const char* const kNavtexGroup = "NAVTEX message options";

struct ModeWord {
  const char* word;
  DecodeMode mode;
};
constexpr ModeWord kModes[] = {
    {"fax", DecodeMode::Fax}, {"telex", DecodeMode::Telex}, {"navtex", DecodeMode::Navtex}};

const char* const kDescription =
    "Decodes a recording of a weather-fax, radio telex or NAVTEX broadcast with the\n"
    "receiver's own decoders. FILE is any audio file libsndfile reads, at any rate;\n"
    "without FILE, or with -, raw signed 16-bit little-endian mono audio at\n"
    "44,100 Hz is read from standard input. Every mode decodes with the\n"
    "weak-signal demodulators unless --demodulator standard is given.";

const char* const kClosing =
    "Each saved picture's path is printed on standard output; telex and NAVTEX\n"
    "print the decoded text as lines (NAVTEX with --messages: one line per\n"
    "message, identity, subject, error ratio and new, again, repeat or rejected,\n"
    "separated by tabs). Exit status: 0 the input was read to its end and\n"
    "everything received was saved; 1 the input could not be read to its end, or\n"
    "something received could not be saved; 2 usage error or unusable output\n"
    "folder.";

const char* const kHelpText = "this text";
const char* const kVersionHelp = "print the version and end";

// One of a few words, stored as what it stands for.
template <typename T>
CLI::Option* AddChoice(CLI::App& app, const std::string& name, T& target,
                       const std::vector<std::pair<std::string, T>>& choices,
                       const std::string& help) {
  std::vector<std::string> words;
  std::string meta;
  for (const auto& choice : choices) {
    words.push_back(choice.first);
    meta += (meta.empty() ? "" : "|") + choice.first;
  }
  auto store = [&target, choices](const std::string& word) {
    for (const auto& [w, value] : choices)
      if (w == word) target = value;
  };
  return app.add_option_function<std::string>(name, store, help)
      ->check(CLI::IsMember(words).description(""))
      ->type_name(meta)
      ->trigger_on_parse();
}

// What every mode takes: the output folder, quiet, help and the input.
void AddCommon(CLI::App& mode, DecodeOptions& o) {
  mode.add_option("--out", o.outDir,
                  "where received files go, made when missing (fax: default\n"
                  "the working folder; telex/navtex: write the text file\n"
                  "only when given)")
      ->type_name("DIR")
      ->group(kCommonGroup);
  AddChoice(mode, "--demodulator", o.demodulator,
            {{"enhanced", "ENHANCED"}, {"standard", "STANDARD"}},
            "the weak-signal demodulators, or the standard ones\n"
            "(enhanced)")
      ->group(kCommonGroup);
  mode.add_flag_callback(
          "--enhanced", [&o] { o.demodulator = "ENHANCED"; }, "the same as --demodulator enhanced")
      ->trigger_on_parse()
      ->group(kCommonGroup);
  mode.add_flag("-q,--quiet", o.quiet, "no progress on standard error")->group(kCommonGroup);
  mode.add_flag("--version", o.version, kVersionHelp)->group(kCommonGroup);
  cmdline::AddHelpFlag(mode, kHelpText)->group(kCommonGroup);
  mode.add_option("FILE", o.input, "the recording, or - for standard input")->group("");
}

void AddFaxOptions(CLI::App& fax, DecodeOptions& o) {
  fax.option_defaults()->group(kFaxGroup);
  AddChoice(fax, "--lpm", o.lpm, {{"60", "60"}, {"90", "90"}, {"120", "120"}, {"240", "240"}},
            "lines per minute (120)");
  AddChoice(fax, "--ioc", o.ioc, {{"576", "576"}, {"288", "288"}, {"auto", "AUT"}},
            "index of cooperation (576)");
  AddChoice(fax, "--start", o.start,
            {{"manual", FaxStart::Manual}, {"auto", FaxStart::Auto},
             {"continuous", FaxStart::Continuous}},
            "receive at once, at the next start tone, or one picture\n"
            "after another (manual)");
  // Set as they are read, so that the last of the two given wins.
  fax.add_flag_callback("--strict", [&o] { o.strict = true; },
                        "automatic start needs start tone and phasing (strict)")
      ->trigger_on_parse();
  fax.add_flag_callback("--no-strict", [&o] { o.strict = false; }, "the opposite of --strict")
      ->trigger_on_parse();
  fax.add_flag("--chart", o.chart, "contrast-stretched chart reception");
  fax.add_option("--modulation", o.modulation, "chart stretch: FM, TP or other (FM)")
      ->type_name("TEXT");
  fax.add_flag("--filter", o.filter, "band-pass filter in front of the tone detector");
  fax.add_flag("--no-stop-tone", o.noStopTone, "do not end pictures at the stop tone");
  fax.add_option("--skew", o.skew,
                 "pixel clock, samples per pixel x 1e6 (\"SSkew\", 8672620;\n"
                 "8670060 to 8675160)")
      ->check(CLI::Range(kLowestSkew, kHighestSkew).description(""))
      ->type_name("N");
  fax.add_option("--centre", o.centreHz,
                 "enhanced: the tone between black and white, in Hz\n"
                 "(1000 to 2600; default found in the signal)")
      ->check(CLI::Range(faxtuning::kLowestCentreHz, faxtuning::kHighestCentreHz).description(""))
      ->type_name("HZ");
  fax.add_option("--deviation", o.deviationHz,
                 "enhanced: black and white lie this far either side of the\n"
                 "centre, in Hz (150 to 600; default found in the signal;\n"
                 "with only one of the two, the other is 2000 or 400)")
      ->check(
          CLI::Range(faxtuning::kLowestDeviationHz, faxtuning::kHighestDeviationHz).description(""))
      ->type_name("HZ");
  fax.add_flag("--png", o.png,
               "also write a PNG beside each bitmap, with the time and\n"
               "mode (and station, when known) as text");
  fax.add_flag("--straighten", o.straighten,
               "straighten each picture before it is saved, when its\n"
               "slant (a clock a little off) can be measured");
}

// A number from `lowest` to `highest`, both said as whole numbers.
CLI::Validator Between(double lowest, double highest) {
  return CLI::Validator(
      [lowest, highest](std::string& text) {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto read = std::from_chars(text.data(), end, value);
        if (read.ec == std::errc() && read.ptr == end && value >= lowest && value <= highest)
          return std::string();
        return "Value " + text + " not in range " + std::to_string(std::lround(lowest)) + " to " +
               std::to_string(std::lround(highest));
      },
      "");
}

struct RangeOption {
  const char* name;
  const char* meta;
  double lowest, highest;
  const char* help;
};

void AddRange(CLI::App& mode, const RangeOption& r, double& target) {
  mode.add_option(r.name, target, r.help)->check(Between(r.lowest, r.highest))->type_name(r.meta);
}

void AddTelexOptions(CLI::App& telex, DecodeOptions& o) {
  telex.option_defaults()->group(kTelexGroup);
  telex.add_flag("--no-invert", o.noInvert, "start with \"Invert\" unchecked");
  telex.add_flag("--unshift-on-space", o.unshiftOnSpace, "return to letters case at each space");
  using Known = TelexRateAndShift;
  AddRange(telex,
           {"--baud", "B", Known::kLowestBaud, Known::kHighestBaud,
            "with --enhanced: the station's rate, 45 to 100 (found\n"
            "from the signal)"},
           o.baud);
  AddRange(telex,
           {"--shift", "HZ", Known::kLowestShiftHz, Known::kHighestShiftHz,
            "with --enhanced: the distance between the tones, 50 to\n"
            "1000 Hz (found from the signal)"},
           o.shiftHz);
}

// Letters A to Z, any case; an empty text would select nothing.
CLI::Validator Letters() {
  return CLI::Validator(
      [](std::string& text) {
        if (text.empty() ||
            text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                   "abcdefghijklmnopqrstuvwxyz") != std::string::npos)
          return std::string("letters A to Z expected");
        return std::string();
      },
      "");
}

void AddNavtexOptions(CLI::App& navtex, DecodeOptions& o) {
  navtex.option_defaults()->group(kNavtexGroup);
  navtex
      .add_option("--messages", o.messagesDir,
                  "split the text into messages, keep each new one in DIR\n"
                  "(made when missing) with an index that remembers them\n"
                  "between runs, and print one line per message instead\n"
                  "of the text")
      ->type_name("DIR");
  navtex.add_option("--stations", o.stations, "transmitter identities to accept, e.g. GOK (all)")
      ->check(Letters())
      ->type_name("LETTERS");
  navtex.add_option("--subjects", o.subjects, "subjects to accept (all); A, B, D and L always are")
      ->check(Letters())
      ->type_name("LETTERS");
}

// The whole command line, bound to `o`: a mode word, then that mode's
// options and input.
void Describe(CLI::App& app, DecodeOptions& o) {
  app.name("corvo-decode");
  app.description(kDescription);
  app.footer(kClosing);
  app.formatter(std::make_shared<UsageLayout>());
  cmdline::ApplyConventions(app, kHelpText)->group(kCommonGroup);
  app.add_flag("--version", o.version, kVersionHelp)->group(kCommonGroup);
  // One mode: after it, a mode word is the input's name ("fax navtex" reads
  // the file navtex). Its absence is reported by ParseOptions, which names
  // the modes.
  app.require_subcommand(0, 1);
  for (const ModeWord& m : kModes) {
    CLI::App& mode = *app.add_subcommand(m.word);
    AddCommon(mode, o);
    if (m.mode == DecodeMode::Fax) AddFaxOptions(mode, o);
    if (m.mode == DecodeMode::Telex) AddTelexOptions(mode, o);
    if (m.mode == DecodeMode::Navtex) AddNavtexOptions(mode, o);
  }
}

std::optional<DecodeMode> ModeGiven(const CLI::App& app) {
  for (const ModeWord& m : kModes)
    if (app.got_subcommand(m.word)) return m.mode;
  return std::nullopt;
}

}  // namespace

std::optional<DecodeOptions> ParseOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  DecodeOptions o;
  CLI::App app;
  Describe(app, o);
  const cmdline::Parsed parsed = cmdline::Parse(app, args);
  if (parsed.outcome == cmdline::Outcome::HelpAsked) {
    o.help = true;
    return o;
  }
  if (parsed.outcome == cmdline::Outcome::Mistake) {
    error = parsed.error;
    return std::nullopt;
  }
  if (o.version) return o;
  const std::optional<DecodeMode> mode = ModeGiven(app);
  if (!mode) {
    error = "A mode is required: fax, telex or navtex";
    return std::nullopt;
  }
  o.mode = *mode;
  if (o.messagesDir.empty() && !(o.stations.empty() && o.subjects.empty())) {
    error = "--stations and --subjects need --messages";
    return std::nullopt;
  }
  return o;
}

std::string UsageText() {
  DecodeOptions o;
  CLI::App app;
  Describe(app, o);
  return app.help();
}

std::string VersionText() {
  return std::string("corvo-decode ") + STORMGLASS_VERSION + "\n";
}
