#include "telex/TelexDecoder.h"

namespace {
constexpr int kDataBits = 5;
constexpr int kLowerToneAbove = 100;
}  // namespace

CTelexDecoder::CTelexDecoder(CBitDecoder& bits, CBitTrace& trace, CTelexText& text)
    : bdotlo(MakeBaudotTable()), bits_(bits), trace_(trace), text_(text) {}

void CTelexDecoder::Telex(const unsigned char* block, int length) {
  for (int i = 0; i < length; ++i) {
    trace_.Step(block[i]);
    ProcessRTTY(static_cast<unsigned char>(255 - block[i]));
  }
}

void CTelexDecoder::ProcessRTTY(unsigned char sample) {
  bits_.Filter(sample > kLowerToneAbove ? bits_.HighFreq : bits_.LowFreq);
  FollowRuns();
  if (StartBit == 1) SampleDataBit();
}

// Every filtered transition ends a run. While a character is framed, runs
// shorter than 1.5 estimates pull the estimate 1/32 of the way towards
// themselves and longer ones raise it by half a sample, so it settles on the
// length of one bit. A transition to space outside a character is a start
// bit; the character keeps the bit length of that moment.
void CTelexDecoder::FollowRuns() {
  if (bits_.Bitout == bits_.LastBitOut) {
    bits_.BOutCount += 1;
  } else {
    if (StartBit == 1) {
      if (bits_.MinCount * 1.5 > bits_.BOutCount)
        bits_.MinCount += (bits_.BOutCount - bits_.MinCount) / 32;
      else
        bits_.MinCount += 0.5;
    }
    bits_.BOutCount = 1;
    if (bits_.Bitout == 0 && StartBit == 0) {
      BitNum = BitCount = StartCount = 0;
      StartBit = 1;
      bits_.BaudCount = bits_.MinCount;
    }
  }
  bits_.LastBitOut = bits_.Bitout;
}

// Half a bit into the start bit, then one data bit per bit length.
void CTelexDecoder::SampleDataBit() {
  if (bits_.BaudCount / 2 > StartCount) {
    StartCount += 1;
  } else if (BitCount > bits_.BaudCount) {
    B[BitNum] = bits_.Bitout;
    BitCount = 0;
    if (BitNum > kDataBits - 2) {
      StartBit = 0;
      AssembleCharacter();
    } else {
      BitNum += 1;
    }
  } else {
    BitCount += 1;
  }
}

void CTelexDecoder::AssembleCharacter() {
  bits_.telchar = 0;
  for (int i = 0; i < kDataBits; ++i) {
    if (B[i] > 0)
      bits_.mark();
    else
      bits_.space();
  }
  if (bits_.telchar == kFiguresShift) {
    bits_.shstat = 1;
  } else if (bits_.telchar == kLettersShift) {
    bits_.shstat = 0;
  } else {
    if (bits_.shstat == 1) bits_.telchar = static_cast<unsigned char>(bits_.telchar + 32);
    printchar();
  }
}

void CTelexDecoder::printchar() {
  const unsigned char c = bdotlo[bits_.telchar];
  if (c == ' ' && fShiftOnSpace) bits_.shstat = 0;
  text_.Print(c);
}

void CTelexDecoder::ResetFraming() {
  BitNum = BitCount = StartCount = StartBit = 0;
}

void CTelexDecoder::OnUnshiftNow() {
  bits_.shstat = bits_.shstat == 0 ? 1 : 0;
}

void CTelexDecoder::OnInvert() {
  fTTYInvert = !fTTYInvert;
  bits_.SetPolarity(fTTYInvert);
}
