#include "telex/enhanced/EnhancedTelexDecoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
constexpr double kSampleRate = 22050;
constexpr double kScale = 1.0 / 32768;
// Telex shifts in use run from 85 to 850 Hz; the search looks a little wider.
constexpr double kMinShiftHz = 80;
constexpr double kMaxShiftHz = 900;
// A published shift is searched this much either side, for transmitters
// a little off theirs (the search's bins are 10.8 Hz wide anyway).
constexpr double kShiftTolerance = 0.05;
constexpr double kSearchBaud = 50;  // sets the band taken as one tone
constexpr double kRetuneHz = 2;   // smaller moves are left alone
constexpr double kFollowHz = 25;  // larger moves start the detectors afresh
// The first pair found is off by several hertz (the average still holds the
// idle mark alone), and in deep noise it wanders for a few seconds more; a
// fixed rate's decoding waits until kSteadyPasses passes in a row leave a
// clear pair (kSettledContrast over the noise) where it was, which a strong
// signal's does at once, or kSettlingPasses (3 s), and then decodes the
// audio held from its start.
constexpr int kSteadyPasses = 4;
constexpr double kSettledContrast = 8;
constexpr int kSettlingPasses = 32;
// The rate search's detectors integrate over a short time, for sharp edges.
constexpr int kShortIntegration = CTelexRateSearch::kIntegration;
// A character is credible when its stop element reads mark and its
// decision values stand this far above the idle tone's level; printing
// starts after kCredibleRun credible characters sent back to back and stops when
// the hold for doubtful ones overflows.
constexpr double kCredibleContrast = 2.2;
constexpr int kCredibleRun = 4;
// A rate given beforehand is taken on trust only while the stop elements
// bear it out: at a wrong one characters still frame, with a clear tone
// contrast, but their stop elements read mark only half the time or so.
// Printing starts with at most kStartMisses of the last 16 stop elements
// read space, and stops with more than kStopMisses.
constexpr int kStartMisses = 2;
constexpr int kStopMisses = 5;
}  // namespace

CEnhancedTelexDecoder::CEnhancedTelexDecoder(CTelexText& text, ITelexStatusSink& status)
    : text_(text), status_(status), baudot_(MakeBaudotTable()), audio_(kAudio) {
  short_.UsePlainMagnitudes(true);
  detectors_.UsePlainMagnitudes(true);
  Reset();
}

void CEnhancedTelexDecoder::Reset(const TelexRateAndShift& known) {
  search_.Configure(SearchRange(known.shiftHz), kSampleRate);
  const double baud =
      std::clamp(known.baud, TelexRateAndShift::kLowestBaud, TelexRateAndShift::kHighestBaud);
  rate_.Fix(known.baud > 0 ? kSampleRate / baud : 0);
  samples_ = decodedUpTo_ = 0;
  tuned_ = decoding_ = false;
  passesTuned_ = steadyPasses_ = 0;
  confirmation_.Reset();
  pendingCount_ = 0;
  printing_ = false;
  credibleRun_ = 0;
  stopMisses_ = 0;
  invert_ = true;
  shift_ = 0;
  shownRate_[0] = 0;
  status_.SetStatus(1, "SEEKING    ");
}

FskSearchRange CEnhancedTelexDecoder::SearchRange(double shiftHz) {
  FskSearchRange range;
  range.minShiftHz = kMinShiftHz;
  range.maxShiftHz = kMaxShiftHz;
  range.baud = kSearchBaud;
  if (shiftHz > 0) {
    const double shift =
        std::clamp(shiftHz, TelexRateAndShift::kLowestShiftHz, TelexRateAndShift::kHighestShiftHz);
    range.minShiftHz = shift * (1 - kShiftTolerance);
    range.maxShiftHz = shift * (1 + kShiftTolerance);
  }
  return range;
}

void CEnhancedTelexDecoder::ProcessSample(int sample) {
  const double x = sample * kScale;
  audio_[static_cast<std::size_t>(samples_ & (kAudio - 1))] =
      static_cast<std::int16_t>(std::clamp(sample, -32768, 32767));
  samples_ += 1;
  if (search_.Process(x)) OnTonePass();
  if (!tuned_) return;
  // A fixed rate needs no search: the audio held while the tones settled
  // is decoded at once.
  if (!decoding_ && rate_.Fixed() &&
      (steadyPasses_ >= kSteadyPasses || passesTuned_ >= kSettlingPasses)) {
    StartDecoding();  // decodes this sample too
    return;
  }
  // The rate search goes on once a rate is found: in deep noise the first
  // estimate may be off, and a later, better one decodes the ring again.
  if (!rate_.Fixed() && rate_.Process(short_.Process(x))) {
    StartDecoding();  // decodes this sample too
    return;
  }
  if (decoding_) Decode(x);
}

void CEnhancedTelexDecoder::Decode(double x) {
  detectors_.Process(x);
  const auto higher = static_cast<float>(detectors_.MarkLevel());
  const auto lower = static_cast<float>(detectors_.SpaceLevel());
  if (invert_ ? framing_.Push(higher, lower) : framing_.Push(lower, higher))
    OnCharacter(framing_.Character());
}

// The rate is known (or has changed): everything after the last character
// printed that the ring still holds is decoded afresh at that rate.
void CEnhancedTelexDecoder::StartDecoding() {
  ShowRate();
  const double bitLength = rate_.BitLength();
  const int integration = static_cast<int>(std::lround(bitLength));
  detectors_.Configure(detectors_.MarkHz(), detectors_.SpaceHz(), kSampleRate, integration);
  const std::int64_t from = std::max(decodedUpTo_, samples_ - kAudio);
  framing_.Reset(bitLength, from, from + integration);
  pendingCount_ = 0;  // framed again below
  credibleRun_ = 0;
  stopMisses_ = 0;
  decoding_ = true;
  for (std::int64_t i = from; i < samples_; ++i)
    Decode(audio_[static_cast<std::size_t>(i & (kAudio - 1))] * kScale);
}

void CEnhancedTelexDecoder::ShowRate() {
  char shown[sizeof shownRate_];
  std::snprintf(shown, sizeof shown, "%3.1f Baud", kSampleRate / rate_.BitLength());
  if (std::strcmp(shown, shownRate_) == 0) return;
  std::memcpy(shownRate_, shown, sizeof shown);
  status_.SetStatus(1, shownRate_);
}

// The detectors follow a pair that two passes in a row agree on: the
// higher tone is the "mark" detector's, the lower the "space" one's.
void CEnhancedTelexDecoder::OnTonePass() {
  const FskTonePair& pair = search_.Result();
  if (tuned_) passesTuned_ += 1;
  if (!confirmation_.Confirm(pair)) return;
  const bool moved = Tune(pair.higherHz, pair.lowerHz);
  steadyPasses_ = !moved && pair.contrast >= kSettledContrast ? steadyPasses_ + 1 : 0;
}

// True when the detectors moved.
bool CEnhancedTelexDecoder::Tune(double higherHz, double lowerHz) {
  const double move = std::max(std::fabs(higherHz - detectors_.MarkHz()),
                               std::fabs(lowerHz - detectors_.SpaceHz()));
  if (tuned_ && move <= kRetuneHz) return false;
  if (!tuned_ || move > kFollowHz) {
    passesTuned_ = 0;
    short_.Configure(higherHz, lowerHz, kSampleRate, kShortIntegration);
    const int integration = decoding_ ? detectors_.Integration() : 1;
    detectors_.Configure(higherHz, lowerHz, kSampleRate, integration);
    // A new signal: its rate may differ; a fixed one's decoding starts over
    // from the audio held, once the new tones have settled.
    if (tuned_) rate_.Reset();
    if (rate_.Fixed()) decoding_ = false;
    tuned_ = true;
    return true;
  }
  short_.Retune(higherHz, lowerHz, kSampleRate);
  detectors_.Retune(higherHz, lowerHz, kSampleRate);
  return true;
}

void CEnhancedTelexDecoder::OnCharacter(const FramedCharacter& c) {
  // At a rate given beforehand a character is credible only in the rhythm
  // of characters sent back to back, which a wrong rate seldom frames.
  const bool credible =
      c.stopMark && c.contrast > kCredibleContrast && (c.inRhythm || !rate_.Fixed());
  FollowRun(c, credible);
  Hold(c, credible);
  const int misses = std::popcount(stopMisses_);
  if (!printing_ && credibleRun_ >= kCredibleRun && (!rate_.Fixed() || misses <= kStartMisses)) {
    printing_ = true;
    PrintPending(StretchStart());
  } else if (printing_ && rate_.Fixed() && misses > kStopMisses) {
    printing_ = false;
  } else if (printing_ && credible) {
    // Doubtful characters print once a credible one follows them: the
    // signal's end (a fall into silence or noise) frames characters that
    // were never sent, and no credible one follows those.
    PrintPending(0);
  }
  if (printing_ && credible) decodedUpTo_ = c.endSample;
}

// A run is of characters sent back to back: at a wrong rate characters
// still frame, with stop elements that often read mark, but seldom at the
// period of one character.
void CEnhancedTelexDecoder::FollowRun(const FramedCharacter& c, bool credible) {
  if (!credible)
    credibleRun_ = 0;
  else
    credibleRun_ = c.inRhythm && credibleRun_ > 0 ? credibleRun_ + 1 : 1;
  stopMisses_ = static_cast<std::uint16_t>((stopMisses_ << 1) | (c.stopMark ? 0 : 1));
}

// Where the message held back begins: the characters before the credible
// run print when they were sent back to back with it (in deep noise the
// first few of a message often fall short of the contrast while their
// rhythm and stop elements are right), or are credible themselves; the
// characters before a gap stay out.
int CEnhancedTelexDecoder::StretchStart() const {
  int from = pendingCount_ - 1;
  while (from > 0 && (pendingLinked_[from] || pendingCredible_[from - 1])) from -= 1;
  return from;
}

void CEnhancedTelexDecoder::Hold(const FramedCharacter& c, bool credible) {
  if (pendingCount_ == kPending) {
    // While printing, a credible character prints all held before it, so a
    // full hold is a long doubtful stretch: the message has ended.
    printing_ = false;
    std::copy(pendingCode_.begin() + 1, pendingCode_.end(), pendingCode_.begin());
    std::copy(pendingCredible_.begin() + 1, pendingCredible_.end(), pendingCredible_.begin());
    std::copy(pendingLinked_.begin() + 1, pendingLinked_.end(), pendingLinked_.begin());
    pendingCount_ -= 1;
  }
  pendingCode_[pendingCount_] = c.code;
  pendingCredible_[pendingCount_] = credible;
  pendingLinked_[pendingCount_] = c.inRhythm && c.stopMark;
  pendingCount_ += 1;
}

void CEnhancedTelexDecoder::PrintPending(int from) {
  for (int i = from; i < pendingCount_; ++i) PrintCode(pendingCode_[i]);
  pendingCount_ = 0;
}

void CEnhancedTelexDecoder::PrintCode(unsigned char code) {
  if (code == kFiguresShift) {
    shift_ = 1;
  } else if (code == kLettersShift) {
    shift_ = 0;
  } else {
    const unsigned char c = baudot_[shift_ == 1 ? code + 32 : code];
    if (c == ' ' && unshiftOnSpace_) shift_ = 0;
    text_.Print(c);
  }
}

void CEnhancedTelexDecoder::Flush() {
  // The input may end before a fixed rate's tones have settled, or before
  // the search is sure of its rate: what is held is decoded at what there is.
  if (tuned_ && !decoding_ && rate_.Fixed()) StartDecoding();
  if (tuned_ && !rate_.Found() && rate_.Conclude()) StartDecoding();
  if (!decoding_) return;
  if (printing_) return;  // what is held back is doubtful and ends the input
  int from = pendingCount_;
  while (from > 0 && pendingCredible_[from - 1]) from -= 1;
  if (pendingCount_ - from >= kCredibleRun / 2) PrintPending(from);
}
