// The phasing search: after the start tone, every line of the phasing signal
// begins with a short white pulse. Counting white pixel pairs finds that
// pulse; the next pixel then starts a line, so the picture's left edge falls
// where the transmitter's does.

#include "common/SettingsKeys.h"
#include "fax/CLineDecoder.h"

namespace {

constexpr int kLastSearchStart = 1999;  // the search starts only this early in a block

// The pair at i is white when the first pixel sits at the high-tone end of
// the scale. Past the block's end the pair reads 0.
bool WhitePair(const unsigned char* block, int count, int i) {
  const int next = i + 1 < count ? block[i + 1] : 0;
  return 256 * block[i] + next <= 954;
}

}  // namespace

// A line cut short by phasing may have been written in part; the next line
// takes that row over, so that every row of the image is one whole line and
// the picture's left edge stays at column 0.
void CLineDecoder::RestartImageRow() {
  if (p_HoldFax == nullptr || m_hDIB.rgb.empty()) return;
  const auto offset = static_cast<std::size_t>(p_HoldFax - m_hDIB.rgb.data());
  p_HoldFax -= offset % m_hDIB.RowBytes();
}

bool CLineDecoder::PhasingDue(int i) const {
  return StartToneDetected && i <= kLastSearchStart && DelayCount > 6 * FaxX;
}

// Consumes pixels from i on (not stored). False when the block ran out: the
// search then goes on with the next block in the same state.
bool CLineDecoder::SearchPhasing(const unsigned char* block, int count, int& i) {
  sioc = "NULL";
  while (i < count && !WhitePair(block, count, i)) i += 2;
  if (i >= count) return false;
  while (WhitePair(block, count, i) && testcycle <= 20) {
    testcycle += 1;
    i += 2;
    if (i > count - 1) return false;
  }
  if ((StrictAutostart && testcycle > 15) || testcycle > 20) {
    PhasingFound();
  } else if (!StrictAutostart || DelayCount > 10 * FaxX) {
    testcycle = 0;
    StartToneDetected = false;
  }
  return true;
}

void CLineDecoder::PhasingFound() {
  StartToneDetected = false;
  AutoStartEngaged = false;
  pixx = 0;
  RestartImageRow();
  if (scope != nullptr)
    scope->SetClientSize(static_cast<int>(settings_.ReadLong(keys::TuneX)),
                         static_cast<int>(settings_.ReadLong(keys::TuneY)));
}
