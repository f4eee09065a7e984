#pragma once
// The enhanced NAVTEX decoder: SITOR collective B mode decided from soft
// values. Its FSK front end (the tone search and the matched tone
// detectors) finds and holds the 170 Hz tone pair; a synchronous bit clock
// takes each bit at its end; the framing comes from how well the groups fit
// the constant-ratio code at each of the 14 bit positions of a DX/RX pair;
// and each character is decided from both its copies together. A character
// that no code word fits credibly prints the same "#" as the standard
// decoder's lost characters, but only between two credible characters, so
// noise after a signal has gone prints nothing.
//
// Characters go out through CTelexText::Print() as the standard decoder
// prints them (shifts, lower case, CR as 13 and LF as 10); status field 1
// reads "SEEKING    " or "LOCKED    ".

#include <cstdint>

#include "telex/TelexSinks.h"
#include "telex/TelexText.h"
#include "telex/enhanced/FskToneDetectors.h"
#include "telex/enhanced/FskToneSearch.h"
#include "telex/enhanced/SitorFraming.h"
#include "telex/enhanced/SyncBitClock.h"

class CEnhancedNavtexDecoder {
 public:
  CEnhancedNavtexDecoder(CTelexText& text, ITelexStatusSink& status);

  // A NAVTEX reception starts; bit length in samples at 22050/s: 220.5, or
  // 222.0 for the USB demodulator's fast clock.
  void Reset(double bitLengthSamples);
  // One sample at 22,050 samples per second, signed 16-bit range.
  void ProcessSample(int sample) {
    const double x = sample * (1.0 / 32768);
    if (search_.Process(x)) OnTonePass();
    if (!tuned_) return;
    const double soft = detectors_.Process(x);
    if (clock_.Process(soft)) OnBit();
  }
  // End of input: decides and prints the characters still held back.
  void Flush();

  bool Locked() const { return locked_; }
  double MarkHz() const { return detectors_.MarkHz(); }
  double SpaceHz() const { return detectors_.SpaceHz(); }

 private:
  // Characters are decided this many bits after their RX copy has ended,
  // so that a framing change is seen before the characters it concerns.
  static constexpr std::int64_t kDecisionDelayBits = 8 * kSitorSlotPairBits;

  void OnTonePass();
  void OnBit();
  void UpdateLock();
  void Lock(int polarity, int residue);
  void Unlock();
  // Returns the average fit around the character to decide.
  double Realign();
  void ShowStatus(bool locked);
  void DecideHeldBack(std::int64_t lastRxBit);
  void Print(const PairDecision& d, bool amidSignal);
  void PrintCode(unsigned char code);

  CTelexText& text_;
  ITelexStatusSink& status_;
  CFskToneSearch search_;
  CFskToneDetectors detectors_;
  CSyncBitClock clock_;
  CSitorFraming framing_;

  double bitLength_ = 220.5;
  bool tuned_ = false;
  FskPairConfirmation confirmation_;
  double noise_ = 0;  // mean detector level of the weaker tone

  bool locked_ = false;
  int shownLocked_ = -1;  // status shown: -1 none yet, 0 seeking, 1 locked
  int polarity_ = 1;
  int residue_ = 0;
  bool continuous_ = false;  // next_ follows on from characters decided
  std::int64_t next_ = 0;    // last bit of the next DX group to decide
  int heldLost_ = 0;         // lost characters not printed yet
  bool leading_ = false;     // no credible character since a fresh lock
  unsigned char shift_ = 0;  // 0 letters, 1 figures
  bool lowerCase_ = false;
};
