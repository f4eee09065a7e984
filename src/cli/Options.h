#pragma once
// The command line of corvo-decode.

#include <optional>
#include <string>
#include <vector>

enum class DecodeMode { Fax, Telex, Navtex };
enum class FaxStart { Manual, Auto, Continuous };

struct DecodeOptions {
  DecodeMode mode = DecodeMode::Fax;
  std::string input = "-";  // "-": raw s16le mono 44,100 Hz on standard input
  std::string outDir;       // fax: the working folder when empty
  bool quiet = false;
  bool help = false;
  bool version = false;  // --version: print VersionText() and end
  // "Demodulator": "ENHANCED" (the weak-signal demodulators) or "STANDARD".
  std::string demodulator = "ENHANCED";
  // Fax. Empty texts and unset numbers mean the default of the settings table.
  std::string lpm, ioc;
  FaxStart start = FaxStart::Manual;
  std::optional<bool> strict;
  bool chart = false;
  std::string modulation;
  bool filter = false;
  bool noStopTone = false;
  std::optional<long> skew;
  // The enhanced demodulator's tuning by hand ("FaxCentre", "FaxDeviation").
  std::optional<long> centreHz, deviationHz;
  bool png = false;         // "SavePng"
  bool straighten = false;  // "Straighten"
  // Telex and NAVTEX.
  bool noInvert = false;
  bool unshiftOnSpace = false;
  // Telex with the enhanced demodulator: a rate and shift fixed beforehand
  // ("TelexBaud", "TelexShift"); 0 finds them from the signal.
  double baud = 0;
  double shiftHz = 0;
  // NAVTEX messages: the store's folder (none: the characters are printed),
  // and the transmitter identities and subjects accepted (empty: all).
  std::string messagesDir;
  std::string stations, subjects;
};

// Parses argv[1...] (the mode word first). On a usage error returns nothing
// and sets `error`.
std::optional<DecodeOptions> ParseOptions(const std::vector<std::string>& args,
                                          std::string& error);

std::string UsageText();
// "corvo-decode <version>" and a line end.
std::string VersionText();
