#include "cli/Options.h"

#include "common/Settings.h"

namespace {

bool OneOf(const std::string& v, std::initializer_list<const char*> choices) {
  for (const char* c : choices)
    if (v == c) return true;
  return false;
}

class Parser {
 public:
  Parser(const std::vector<std::string>& args, std::string& error) : args_(args), error_(error) {}

  std::optional<DecodeOptions> Run() {
    if (args_.empty()) return Fail("missing mode: fax, telex or navtex");
    const std::string& mode = args_[0];
    if (mode == "--help" || mode == "-h") {
      o_.help = true;
      return o_;
    }
    if (mode == "fax")
      o_.mode = DecodeMode::Fax;
    else if (mode == "telex")
      o_.mode = DecodeMode::Telex;
    else if (mode == "navtex")
      o_.mode = DecodeMode::Navtex;
    else
      return Fail("unknown mode '" + mode + "': use fax, telex or navtex");
    bool haveInput = false;
    for (i_ = 1; i_ < args_.size(); ++i_) {
      const std::string& a = args_[i_];
      if (a.size() > 1 && a[0] == '-' && a != "-") {
        if (!Option(a)) return std::nullopt;
      } else if (haveInput) {
        return Fail("more than one input: '" + a + "'");
      } else {
        o_.input = a;
        haveInput = true;
      }
    }
    return o_;
  }

 private:
  std::nullopt_t Fail(const std::string& message) {
    error_ = message;
    return std::nullopt;
  }

  bool Value(const std::string& option, std::string& out) {
    if (i_ + 1 >= args_.size()) {
      error_ = option + " needs a value";
      return false;
    }
    out = args_[++i_];
    return true;
  }

  bool Choice(const std::string& option, std::string& out,
              std::initializer_list<const char*> choices) {
    if (!Value(option, out)) return false;
    if (OneOf(out, choices)) return true;
    error_ = "invalid value '" + out + "' for " + option;
    return false;
  }

  bool Option(const std::string& a) {
    if (a == "--help" || a == "-h") return o_.help = true;
    if (a == "--quiet" || a == "-q") return o_.quiet = true;
    if (a == "--out") return Value(a, o_.outDir);
    if (o_.mode == DecodeMode::Fax) return FaxOption(a);
    if (o_.mode == DecodeMode::Telex && a == "--no-invert") return o_.noInvert = true;
    if (o_.mode == DecodeMode::Telex && a == "--unshift-on-space") return o_.unshiftOnSpace = true;
    error_ = "unknown option " + a;
    return false;
  }

  bool FaxOption(const std::string& a) {
    if (a == "--lpm") return Choice(a, o_.lpm, {"60", "90", "120", "240"});
    if (a == "--ioc") {
      if (!Choice(a, o_.ioc, {"576", "288", "auto"})) return false;
      if (o_.ioc == "auto") o_.ioc = "AUT";
      return true;
    }
    if (a == "--start") {
      std::string v;
      if (!Choice(a, v, {"manual", "auto", "continuous"})) return false;
      o_.start = v == "manual" ? FaxStart::Manual : v == "auto" ? FaxStart::Auto : FaxStart::Continuous;
      return true;
    }
    if (a == "--strict" || a == "--no-strict") {
      o_.strict = a == "--strict";
      return true;
    }
    if (a == "--chart") return o_.chart = true;
    if (a == "--modulation") return Value(a, o_.modulation);
    if (a == "--filter") return o_.filter = true;
    if (a == "--no-stop-tone") return o_.noStopTone = true;
    if (a == "--png") return o_.png = true;
    if (a == "--skew") {
      std::string v;
      if (!Value(a, v)) return false;
      o_.skew = ParseLong(v);
      if (o_.skew) return true;
      error_ = "invalid value '" + v + "' for --skew";
      return false;
    }
    error_ = "unknown option " + a;
    return false;
  }

  const std::vector<std::string>& args_;
  std::string& error_;
  DecodeOptions o_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<DecodeOptions> ParseOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  return Parser(args, error).Run();
}

std::string UsageText() {
  return R"(Usage: corvo-decode fax|telex|navtex [OPTIONS] [FILE | -]

Decodes a recording of a weather-fax, radio telex or NAVTEX broadcast with the
receiver's own decoders. FILE is any audio file libsndfile reads, at any rate;
without FILE, or with -, raw signed 16-bit little-endian mono audio at
44,100 Hz is read from standard input.

Common options:
  --out DIR            where received files go (fax: default the working folder;
                       telex/navtex: write the text file only when given)
  --quiet              no progress on standard error
  --help               this text

Fax options (defaults are the receiver's settings defaults):
  --lpm 60|90|120|240  lines per minute (120)
  --ioc 576|288|auto   index of cooperation (576)
  --start manual|auto|continuous
                       receive at once, at the next start tone, or one picture
                       after another (manual)
  --strict, --no-strict
                       automatic start needs start tone and phasing (strict)
  --chart              contrast-stretched chart reception
  --modulation TEXT    chart stretch: FM, TP or other (FM)
  --filter             band-pass filter in front of the tone detector
  --no-stop-tone       do not end pictures at the stop tone
  --skew N             pixel clock, samples per pixel x 1e6 ("SSkew", 8672620)
  --png                also write a PNG beside each bitmap

Telex options:
  --no-invert          start with "Invert" unchecked
  --unshift-on-space   return to letters case at each space

Each saved picture's path is printed on standard output; telex and NAVTEX
print the decoded characters. Exit status: 0 the input was read to its end,
1 the input cannot be read, 2 usage error.
)";
}
