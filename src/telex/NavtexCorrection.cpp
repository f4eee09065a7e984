// Error correction and output of the NAVTEX decoder. Each character is sent
// twice: the first copy (DX) at an even position of the code ring and the
// repeat (RX) five positions later. The DX copy wins whenever it is valid.
#include "telex/NavtexDecoder.h"

namespace {
constexpr int kPrintAfter = 30;  // unprinted codes before a burst is printed
constexpr int kRepeatDistance = 5;
constexpr int kScoreWrap = 10;

bool IsIdle(unsigned char code) {
  return code == sitor::kPhasing2 || code == sitor::kRepetition || code == sitor::kPhasing1;
}
}  // namespace

void CNavtexDecoder::CorrectAndPrint() {
  int unprinted = rawind - ProcInd;
  if (unprinted < 0) unprinted += kCodeRing;
  if (unprinted < kPrintAfter) return;
  while ((rawind - ProcInd + kCodeRing) % kCodeRing > kRepeatDistance) {
    PrintPair(RawBuf[ProcInd], RawBuf[(ProcInd + kRepeatDistance) % kCodeRing]);
    ProcInd += 2;
    if (ProcInd >= kCodeRing) ProcInd = 0;
  }
}

// Damaged DX characters are counted in `score` (wrapping past 10) and
// `oerrors` (since the last printable DX character); the lock is normally
// dropped at the tenth in a row.
void CNavtexDecoder::PrintPair(unsigned char DX, unsigned char RX) {
  TermBuf = 0;
  switch (DX) {
    case sitor::kLetters:
      bits_.shstat = 0;
      break;
    case sitor::kFigures:
      bits_.shstat = 1;
      break;
    case sitor::kLowerCaseToggle:
      LowerCase = !LowerCase;
      break;
    case sitor::kPhasing2:
    case sitor::kRepetition:
    case sitor::kPhasing1:
      break;
    case sitor::kCarriageReturn:
      TermBuf = 13;
      break;
    case sitor::kLineFeed:
      TermBuf = 10;
      break;
    case sitor::kDamaged:
      if (IsIdle(RX)) break;
      score += 1;
      if (score > kScoreWrap) score = 0;
      oerrors += 1;
      if (oerrors > 4 && score > 9) LoseLock();
      TermBuf = Lookup(RX);
      break;
    default:
      score = 0;
      if (bSynch) TermBuf = Lookup(DX);
      oerrors = 0;
      break;
  }
  if (TermBuf != 0) text_.Print(TermBuf);
}

unsigned char CNavtexDecoder::Lookup(unsigned char code) const {
  if (bits_.shstat == 1) return fechi[code];
  if (LowerCase) return fecsm[code];
  return feclo[code];
}
