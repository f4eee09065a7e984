/*
 * Turns the command line into the grid, seeds, thread count, tolerance and table style of a
 * measurement. Register ties each option to a field of the caller's options, whose initial values
 * stay as defaults for options not given. List options go through AddList, which splits the text
 * at commas and hands each item to a reader for its type; a reader returns an empty string to
 * accept, else the message for the user.
 */
#include "measure/FaxMeasureOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "toolcli/CommandLine.h"
#include "toolcli/NumberOptions.h"

namespace measure {
namespace {

// At this limit the tones, 400 Hz either side of 1900 Hz plus the offset, reach down to 500 Hz or
// up to 3300 Hz.
constexpr double kLargestOffsetHz = 1000;
constexpr int kMostThreads = 64;
constexpr int kMostSeeds = 100;

// The 5 rows, 20 phasing lines, 64 columns and +10 dB are written out here, so they have to follow
// kShortestSavedPicture, kPhasingLines, kAlignColumns and kStrongSignalDb when those change.
const char kDescription[] =
    "Receives short generated fax broadcasts through the standard and the enhanced\n"
    "chain, both with strict automatic start, over a grid of speeds, indices,\n"
    "noise, tuning offsets and channels, and prints for each chain whether the\n"
    "picture was saved (more than 5 rows) and its correlation with the source\n"
    "picture. Tones follow the 1.9 kHz convention (black 1500 Hz, white 2300 Hz),\n"
    "the offset moving both.\n"
    "\n"
    "Scoring, the same for both chains: the source picture is the broadcast on the\n"
    "receiver's own scale (1600 to 2400 Hz) as an ideal demodulator hears it,\n"
    "through the same line decoder with the same automatic start, at every\n"
    "whole-sample delay within a pixel. Each received picture is moved against it\n"
    "by up to the rows its 20 phasing lines make (either chain may start at any\n"
    "of them) and 64 columns, and the best Pearson correlation counts. Rows\n"
    "missing at the end count as grey; rows past the source's end are not scored.\n"
    "\n"
    "The summary counts the rows where the enhanced chain saved nothing but the\n"
    "standard did, where its correlation is lower by more than the tolerance, and\n"
    "where it saved nothing from noise-free to +10 dB. The exit status is 0\n"
    "whatever the verdict, 2 for a usage error.";

// A list item read from its text, or why it cannot be.
template <typename T>
using ItemReader = std::function<std::string(std::string_view, T&)>;

std::string ReadNumber(std::string_view text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a minus sign but no plus, while the tables print offsets and ratios as "+10".
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole item must be used up, so "20dB" is refused, as is an empty item. The finite check is
  // needed because from_chars also reads "inf" and "nan".
  if (error != std::errc() || end != last || !std::isfinite(value))
    return std::string(text) + " is not a number";
  return {};
}

// Compares as numbers, not text: "120" and "120.0" both give 120, "120.5" is refused. `value` is
// set only on a match, and `choices` has to spell out the same values as `allowed`.
std::string ReadOneOf(std::string_view text, int& value, std::initializer_list<int> allowed,
                      const char* choices) {
  double number = 0;
  if (ReadNumber(text, number).empty())
    for (int a : allowed)
      if (number == a) {
        value = a;
        return {};
      }
  return std::string(text) + " is not " + choices;
}

std::string ReadSpeed(std::string_view text, int& lpm) {
  return ReadOneOf(text, lpm, {60, 90, 120, 240}, "60, 90, 120 or 240");
}

std::string ReadIndex(std::string_view text, int& ioc) {
  return ReadOneOf(text, ioc, {576, 288}, "576 or 288");
}

// An empty optional stands for a noise-free case, so "clean" is a value in its own right and can
// be mixed with numbers, as in "clean,10".
std::string ReadSnr(std::string_view text, std::optional<double>& snr) {
  if (text == "clean") {
    snr.reset();
    return {};
  }
  double value = 0;
  std::string refused = ReadNumber(text, value);
  if (refused.empty()) snr = value;
  return refused.empty() ? refused : std::string(text) + " is neither clean nor a number";
}

std::string ReadOffset(std::string_view text, double& offset) {
  std::string refused = ReadNumber(text, offset);
  // Both limits are included: 1000 and -1000 pass. The message repeats the number in
  // kLargestOffsetHz.
  if (refused.empty() && std::abs(offset) > kLargestOffsetHz)
    refused = std::string(text) + " lies beyond +/-1000 Hz";
  return refused;
}

std::string ReadChannel(std::string_view text, std::optional<siggen::HfChannel>& channel) {
  if (text == "white") {
    channel.reset();
    return {};
  }
  // An unknown name leaves the optional empty, which is also how white noise is stored; the
  // returned message alone tells the two apart.
  channel = siggen::HfChannelNamed(text);
  return channel ? std::string()
                 : std::string(text) + " is not white, " + siggen::HfChannelChoices();
}

// Fills `target` from a comma-separated list each time the option is given,
// so the last use counts.
template <typename T>
CLI::Option* AddList(CLI::App& app, const std::string& name, std::vector<T>& target,
                     ItemReader<T> read, const std::string& help) {
  // The option has no variable of its own: this validator does the storing as well as the
  // checking. It holds `target` by reference, so the options must outlive the parse.
  auto check = [&target, read](std::string& text) -> std::string {
    // Drops the defaults too, so "--lpm 60" measures 60 alone rather than adding it to the four
    // default speeds.
    target.clear();
    std::string_view rest = text;
    for (;;) {
      // For "60,120" the first pass reads "60" and cuts the text to "120"; the second finds no
      // comma, reads the rest and ends. A trailing comma leaves an empty last item, which the
      // number readers refuse.
      const std::size_t comma = rest.find(',');
      T item{};
      const std::string refused = read(rest.substr(0, comma), item);
      // Items read before the refused one stay in `target`; the message makes the parse fail, so
      // the list must not be used then.
      if (!refused.empty()) return refused;
      target.push_back(item);
      if (comma == std::string_view::npos) return {};
      rest.remove_prefix(comma + 1);
    }
  };
  // The empty validator description keeps extra text out of the help line.
  return app.add_option(name, help)->type_name("LIST")->check(CLI::Validator(check, ""));
}

// The item types are given explicitly because a plain function does not let the compiler deduce T
// through std::function. The defaults in brackets are text only; the real ones are the initial
// values in FaxGrid and FaxMeasureOptions and must be changed along with them.
void Register(CLI::App& app, FaxMeasureOptions& o) {
  AddList<int>(app, "--lpm", o.grid.linesPerMinute, ReadSpeed,
               "lines per minute, of 60, 90, 120, 240 (all)");
  AddList<int>(app, "--ioc", o.grid.indices, ReadIndex,
               "indices of cooperation, of 576, 288 (both)");
  AddList<std::optional<double>>(app, "--snr", o.grid.snrs, ReadSnr,
                                 "signal-to-noise ratios in 3 kHz, dB, or clean (clean,20,10,3)");
  AddList<double>(app, "--offset", o.grid.offsets, ReadOffset,
                  "tuning offsets from 1900 Hz, up to +/-1000 Hz (-150,0,100,300)");
  AddList<std::optional<siggen::HfChannel>>(app, "--channel", o.grid.channels, ReadChannel,
                                            "white (noise only) or a fading channel: " +
                                                siggen::HfChannelChoices() + " (white,moderate)");
  toolcli::AddNumber(app, "--seed", o.seed, "N", "noise and fading seed (1)");
  // Two checks apply: the number must be above zero and then within 1 to kMostSeeds. The range's
  // description is blanked so that it does not appear in the help.
  toolcli::AddNumber(app, "--seeds", o.seeds, "N",
                     "seeds per case, from --seed on: rows and correlation are their means over "
                     "the saved pictures, saved means saved with most of them (1)",
                     toolcli::Sign::AboveZero)
      ->check(CLI::Range(1, kMostSeeds).description(""));
  toolcli::AddNumber(app, "--threads", o.threads, "N", "rows measured at once (4)",
                     toolcli::Sign::AboveZero)
      ->check(CLI::Range(1, kMostThreads).description(""));
  toolcli::AddNumber(app, "--tolerance", o.tolerance, "C",
                     "correlation the enhanced chain may lose before it counts as worse (0.02)",
                     toolcli::Sign::ZeroOrMore);
  app.add_flag_function(
      "--markdown", [&o](std::int64_t) { o.style = TableStyle::Markdown; },
      "print the table in markdown");
}

}  // namespace

// The options are filled in place while parsing, so after a usage error they may be partly
// changed.
int ParseFaxMeasureOptions(int argc, const char* const* argv, FaxMeasureOptions& options,
                           std::ostream& out, std::ostream& errors) {
  CLI::App app(kDescription, "sg-measure-fax");
  toolcli::ApplyConventions(app);
  Register(app, options);
  return toolcli::ParseCommandLine(app, argc, argv, out, errors);
}

}  // namespace measure
