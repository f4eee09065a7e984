#pragma once
// The enhanced radio telex decoder: start-stop ITA2 characters decided from
// matched tone detectors. The tone search finds any pair 85 to 900 Hz apart
// and the detectors follow it; short detectors feed the rate search, which
// finds the bit length from the signal's runs; then matched detectors
// integrated over one bit feed the start-stop framing. Nothing is framed
// before the rate search has a credible estimate (one that has held for
// about two seconds; in deep noise that can take half a minute), and the
// audio of the last 47 seconds is kept (one ring, allocated once), so
// once the rate is known, or has changed, everything not yet printed is
// decoded again from there: the message prints from its first character.
// Characters print only while the signal is credible (clear tone contrast,
// stop bits that read mark, characters sent back to back), so noise
// prints next to nothing.
//
// A station's published rate and shift can be given instead: with a fixed
// rate decoding starts as soon as the tones have settled, and printing
// waits only until the stop elements bear the rate out; with a fixed shift
// only tone pairs that far apart are looked for.
//
// Printing is the standard telex decoder's: letters and figures shifts,
// "Unshift on Space", "Invert" (checked: the higher tone is mark), CR as 13
// and LF as a vertical bar. Status field 1 shows "%3.1f Baud" once a rate
// is found, "SEEKING    " until then.

#include <array>
#include <cstdint>
#include <vector>

#include "telex/BaudotTable.h"
#include "telex/SampleDecoder.h"
#include "telex/TelexSinks.h"
#include "telex/TelexText.h"
#include "telex/enhanced/FskToneDetectors.h"
#include "telex/enhanced/FskToneSearch.h"
#include "telex/enhanced/StartStopFraming.h"
#include "telex/enhanced/TelexRateSearch.h"

// What is known of a telex signal beforehand; 0 means found from the signal.
struct TelexRateAndShift {
  static constexpr double kLowestBaud = 45, kHighestBaud = 100;
  static constexpr double kLowestShiftHz = 50, kHighestShiftHz = 1000;
  double baud = 0;     // 0, or kLowestBaud ... kHighestBaud
  double shiftHz = 0;  // 0, or kLowestShiftHz ... kHighestShiftHz
};

class CEnhancedTelexDecoder : public ITelexSampleDecoder {
 public:
  CEnhancedTelexDecoder(CTelexText& text, ITelexStatusSink& status);

  // A telex reception starts: "Invert" checked, letters case, nothing found
  // but what `known` gives (values out of range are brought into it).
  void Reset(const TelexRateAndShift& known = {});
  // One sample at 22,050 samples per second, signed 16-bit range.
  void ProcessSample(int sample) override;
  // End of input: a rate still unknown is taken from the runs seen so far,
  // and the characters held back are printed when they are credible.
  void Flush() override;

  // The "Telex Window"'s toolbar options.
  void OnInvert() override { invert_ = !invert_; }
  void OnUnshiftOnSpace() override { unshiftOnSpace_ = !unshiftOnSpace_; }
  void OnUnshiftNow() override { shift_ = shift_ == 0 ? 1 : 0; }
  bool invert() const { return invert_; }
  bool unshiftOnSpace() const { return unshiftOnSpace_; }

  bool RateFound() const { return rate_.Found(); }
  double BitLength() const { return rate_.BitLength(); }
  double MarkHz() const { return detectors_.MarkHz(); }
  double SpaceHz() const { return detectors_.SpaceHz(); }

 private:
  static constexpr int kAudioBits = 20;  // 2^20 samples: 47.6 s
  static constexpr std::int64_t kAudio = std::int64_t{1} << kAudioBits;
  static constexpr int kPending = 32;

  static FskSearchRange SearchRange(double shiftHz);
  void OnTonePass();
  bool Tune(double higherHz, double lowerHz);
  void StartDecoding();
  void Decode(double x);
  void OnCharacter(const FramedCharacter& c);
  void FollowRun(const FramedCharacter& c, bool credible);
  void Hold(const FramedCharacter& c, bool credible);
  int StretchStart() const;
  void PrintPending(int from);
  void PrintCode(unsigned char code);
  void ShowRate();

  CTelexText& text_;
  ITelexStatusSink& status_;
  const BaudotTable baudot_;
  CFskToneSearch search_;
  CFskToneDetectors short_;      // for the rate search
  CFskToneDetectors detectors_;  // matched to one bit
  CTelexRateSearch rate_;
  CStartStopFraming framing_;

  std::vector<std::int16_t> audio_;  // a ring, allocated once
  std::int64_t samples_ = 0;      // samples since Reset()
  std::int64_t decodedUpTo_ = 0;  // characters before this sample are out
  bool tuned_ = false;
  bool decoding_ = false;
  int steadyPasses_ = 0;      // passes in a row that left the tones where they were
  int passesTuned_ = 0;       // tone passes since the detectors were tuned
  FskPairConfirmation confirmation_;
  char shownRate_[16] = {};

  // Characters wait here until the signal is credible.
  std::array<unsigned char, kPending> pendingCode_{};
  std::array<bool, kPending> pendingCredible_{};
  std::array<bool, kPending> pendingLinked_{};  // sent back to back with the one before
  int pendingCount_ = 0;
  bool printing_ = false;
  int credibleRun_ = 0;
  std::uint16_t stopMisses_ = 0;  // the last 16 stop elements, 1 where space

  bool invert_ = true;
  bool unshiftOnSpace_ = false;
  unsigned char shift_ = 0;
};
