#include "telex/NavtexDecoder.h"

namespace {
constexpr int kHigherToneAbove = 160;
constexpr int kGovernerDecoding = 9;  // bits are taken above this
// Single-bit runs pull the bit length 1/256 of the way towards themselves;
// longer runs raise it slowly, and only within 190..240 samples is it used.
constexpr double kSlowest = 240;
constexpr double kFastest = 190;

const SitorTables& Tables() {
  static const SitorTables tables = MakeSitorTables();
  return tables;
}
}  // namespace

CNavtexDecoder::CNavtexDecoder(CBitDecoder& bits, CBitTrace& trace, CTelexText& text,
                               ITelexStatusSink& statusBar, CFskDemodulator& demodulator)
    : feclo(Tables().feclo),
      fechi(Tables().fechi),
      fecsm(Tables().fecsm),
      bits_(bits),
      trace_(trace),
      text_(text),
      statusBar_(statusBar),
      demodulator_(demodulator) {}

int CNavtexDecoder::Navtex(const unsigned char* block, int length) {
  for (int i = 0; i < length; ++i) {
    trace_.Step(block[i]);
    ProcessBuffer(block[i]);
  }
  return 1;
}

void CNavtexDecoder::ProcessBuffer(unsigned char byte) {
  if (demodulator_.governer <= kGovernerDecoding) return;
  const bool higherTone = byte > kHigherToneAbove;
  if (higherTone)
    hiscore += 1;
  else
    loscore += 1;
  ChoosePolarity();
  bits_.Filter(higherTone ? bits_.HighFreq : bits_.LowFreq);
  RunBitClock();
}

// The tone heard more often is the 1 bit; a tie makes the lower tone 1.
void CNavtexDecoder::ChoosePolarity() {
  const bool higherIsOne = loscore < hiscore;
  bits_.HighFreq = higherIsOne ? 1 : 0;
  bits_.LowFreq = higherIsOne ? 0 : 1;
}

// Each filtered transition pulls the clock 1/16 of the way towards having
// the transition halfway between two bit samples. The clock ticks once per
// BaudCount samples on average: the fraction left over at a tick is kept.
void CNavtexDecoder::RunBitClock() {
  CBitDecoder& b = bits_;
  if (b.Bitout == b.LastBitOut) {
    b.BOutCount += 1;
  } else {
    PhaseErr = b.BaudCount / 2 - SampleCount;
    SampleCount += PhaseErr / 16;
    if (b.MinCount * 1.5 > b.BOutCount)
      b.MinCount += (b.BOutCount - b.MinCount) / 256;
    else if (b.MinCount < kSlowest)
      b.MinCount += 0.005;
    if (b.MinCount > kFastest) b.BaudCount = b.MinCount;
    b.BOutCount = 1;
  }
  b.LastBitOut = b.Bitout;
  if (SampleCount + 1 > b.BaudCount) {
    ProcessFEC(static_cast<char>(b.Bitout));
    SampleCount = SampleCount + 1 - b.BaudCount;
  } else {
    SampleCount += 1;
  }
}

void CNavtexDecoder::Start() {
  Reset();
  errors = 0;
  SmallBuffer.fill(0);
}

void CNavtexDecoder::Reset() {
  bufInd = ProcInd = SmallInd = statInd = rawind = 0;
  good = oerrors = 0;
  score = 10;
  bSynch = false;
  LowerCase = false;
  RawBuf.fill(0);
  hiscore = loscore = 0;
  SampleCount = PhaseErr = 0;
}

void CNavtexDecoder::LoseLock() {
  bSynch = false;
  statusBar_.SetStatus(1, "SEEKING    ");
  SmallBuffer.fill(0);
  demodulator_.RestartAcquisition();
}
