// Framing of the NAVTEX bit stream into 7-bit character codes. Bits are
// framed in bursts of 512 (about 5 s): a burst either searches for the
// phasing pair, or, once locked, checks that the frame has not slipped and
// then extracts every whole code into the code ring.
#include "telex/NavtexDecoder.h"

namespace {
constexpr int kBurst = 512;
constexpr int kGroupBits = 7;
constexpr int kCheckedGroups = 73;  // 511 bits
constexpr int kSmallSlipLimit = 20;
constexpr int kLargeSlipLimit = 9;

struct AlignmentTrial {
  int offset;
  int limit;  // invalid groups accepted
};
constexpr AlignmentTrial kTrials[] = {
    {1, kSmallSlipLimit}, {-1, kSmallSlipLimit}, {2, kSmallSlipLimit}, {3, kLargeSlipLimit},
    {4, kLargeSlipLimit}, {5, kLargeSlipLimit},  {6, kLargeSlipLimit}, {7, kLargeSlipLimit},
};

int Wrap(int position) {
  return (position % kBitRing + kBitRing) % kBitRing;
}
}  // namespace

void CNavtexDecoder::ProcessFEC(char bit) {
  status[statInd] = static_cast<unsigned char>(bit);
  statInd = (statInd + 1) % kBitRing;
  if (Pending() < kBurst) return;
  // Codes are taken only in bursts that begin locked: the burst that finds
  // the lock ends with the phasing pair.
  const bool beganLocked = bSynch;
  if (!bSynch)
    SearchFrame();
  else
    CheckAlignment();
  if (beganLocked) ExtractCodes();
  CorrectAndPrint();
}

int CNavtexDecoder::Pending() const {
  int pending = statInd - bufInd;
  if (pending < 0) pending += kBitRing;
  return pending;
}

unsigned char CNavtexDecoder::ReadGroup(const unsigned char* bits, int& position) {
  bits_.BeginGroup();
  for (int i = 0; i < kGroupBits; ++i) {
    if (bits[position] > 0)
      bits_.mark();
    else
      bits_.space();
    position = (position + 1) % kBitRing;
  }
  return bits_.telchar;
}

int CNavtexDecoder::CheckFEC(int position, const unsigned char* bits) {
  int invalid = 0;
  for (int g = 0; g < kCheckedGroups; ++g) {
    ReadGroup(bits, position);
    if (!bits_.GroupValid()) invalid += 1;
  }
  return invalid;
}

// Locks on a valid 51 followed at once by a valid 120. After an invalid
// group the search slides by one bit; after a valid one it goes on with the
// next group.
void CNavtexDecoder::SearchFrame() {
  errors = 0;
  bool found = false;
  while (Pending() >= kGroupBits && !found) {
    unsigned char code = ReadGroup(status.data(), bufInd);
    const bool valid = bits_.GroupValid();
    if (valid) {
      errors = 0;
    } else {
      errors += 1;
      code = sitor::kDamaged;
      good = 0;
    }
    SmallBuffer[SmallInd] = code;
    const unsigned char previous = SmallBuffer[(SmallInd + kSearchRing - 1) % kSearchRing];
    SmallInd = (SmallInd + 1) % kSearchRing;
    if (errors == 0 && previous == sitor::kPhasing2 && code == sitor::kPhasing1)
      good += 1;
    else
      good = 0;
    if (good > 0) {
      bSynch = true;
      bits_.shstat = 0;
      statusBar_.SetStatus(1, "LOCKED    ");
      found = true;
    } else if (!valid) {
      bufInd = Wrap(bufInd - (kGroupBits - 1));
    }
  }
}

// A frame that has slipped by one or two bits still shows up to 20 invalid
// groups out of 73; one that has slipped by more must look nearly clean.
void CNavtexDecoder::CheckAlignment() {
  if (CheckFEC(bufInd, status.data()) <= kSmallSlipLimit) return;
  const int start = bufInd;
  bool accepted = false;
  for (const AlignmentTrial& trial : kTrials) {
    bufInd = Wrap(start + trial.offset);
    if (CheckFEC(bufInd, status.data()) <= trial.limit) {
      accepted = true;
      break;
    }
  }
  if (!accepted) LoseLock();
}

void CNavtexDecoder::ExtractCodes() {
  while (Pending() >= kGroupBits + 1) {
    unsigned char code = ReadGroup(status.data(), bufInd);
    if (!bits_.GroupValid()) {
      code = sitor::kDamaged;
      good = 0;
    }
    RawBuf[rawind] = code;
    rawind = (rawind + 1) % kCodeRing;
  }
}
