#pragma once
// The NAVTEX decoder: SITOR collective B mode (FEC) at 100 baud on the FSK
// demodulator. It decides which tone is a 1 bit (the one heard more often,
// as every valid character has four 1 bits and three 0 bits), regenerates
// the bit clock, finds the character frames from the phasing signals (a 51
// followed by a 120), and prints each character from its first copy (DX),
// or from its repeat (RX) five character slots later when the first copy
// arrived damaged.

#include <array>
#include <cstdint>

#include "telex/BitDecoder.h"
#include "telex/BitTrace.h"
#include "telex/FskDemodulator.h"
#include "telex/SitorTables.h"
#include "telex/TelexSinks.h"
#include "telex/TelexText.h"

inline constexpr int kBitRing = 1024;
inline constexpr int kSearchRing = 256;
inline constexpr int kCodeRing = 120;

class CNavtexDecoder {
 public:
  CNavtexDecoder(CBitDecoder& bits, CBitTrace& trace, CTelexText& text, ITelexStatusSink& statusBar,
                 CFskDemodulator& demodulator);

  // A block of discriminator bytes (40 lower tone, 232 higher tone).
  int Navtex(const unsigned char* block, int length);
  // Bit decision, glitch filter and bit clock for one discriminator byte.
  void ProcessBuffer(unsigned char byte);
  // One bit from the bit clock: framing, correction, printing.
  void ProcessFEC(char bit);
  // How many of the 73 groups of 7 bits from `position` of the bit ring are
  // not valid constant-ratio codes.
  int CheckFEC(int position, const unsigned char* bits);

  // The decoder's share of the NAVTEX start.
  void Start();
  // The decoder's share of a decoder reset.
  void Reset();

  // Samples of each tone since the last decoder reset: 64-bit, as an
  // unbroken lock may last longer than 2^31 samples (27 hours).
  std::int64_t hiscore = 0;
  std::int64_t loscore = 0;
  double SampleCount = 0;  // samples since the last bit was taken
  double PhaseErr = 0;

  std::array<unsigned char, kBitRing> status{};
  int statInd = 0;
  int bufInd = 0;
  bool bSynch = false;

  std::array<unsigned char, kSearchRing> SmallBuffer{};
  int SmallInd = 0;
  int errors = 0;
  int good = 0;

  std::array<unsigned char, kCodeRing> RawBuf{};
  int rawind = 0;
  int ProcInd = 0;  // next DX position to print, always even
  int score = 10;
  int oerrors = 0;
  unsigned char TermBuf = 0;
  bool LowerCase = false;

  const SitorTable feclo;
  const SitorTable fechi;
  const SitorTable fecsm;

 private:
  void ChoosePolarity();
  void RunBitClock();
  int Pending() const;
  unsigned char ReadGroup(const unsigned char* bits, int& position);
  void SearchFrame();
  void CheckAlignment();
  void ExtractCodes();
  void CorrectAndPrint();
  void PrintPair(unsigned char DX, unsigned char RX);
  unsigned char Lookup(unsigned char code) const;
  void LoseLock();

  CBitDecoder& bits_;
  CBitTrace& trace_;
  CTelexText& text_;
  ITelexStatusSink& statusBar_;
  CFskDemodulator& demodulator_;
};
