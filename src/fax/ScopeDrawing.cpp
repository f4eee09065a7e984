// The "Tuning Scope" during a fax reception: a trace of every fourth
// position of the first line of each group (white at the top) in a strip
// 35 pixels high, the picture so far scaled to the window's width below it,
// and while a timetable slot waits, the time and the slot's end.

#include <ctime>

#include "common/Text.h"
#include "fax/CLineDecoder.h"

namespace {
constexpr int kStripHeight = 35;

std::string ClockText(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return Format("%02d-%02d-%02d ", local.tm_hour, local.tm_min, local.tm_sec);
}
}  // namespace

void CLineDecoder::Trace() {
  if (wkct != 0 || !ScopeVisible || scope == nullptr) return;
  if (pixx == 0) {
    count4 = 0;
    count2 += 1;
    if (count2 > 1) {
      count2 = 0;
      scope->DefaultPenAndBrush();
      scope->Rectangle(0, 0, FaxX / 4, kStripHeight);
    }
    return;
  }
  count4 += 1;
  if (count4 <= 3) return;
  count4 = 0;
  if (pixx < 4) return;  // a line cut short by phasing
  const auto x = static_cast<int>(pixx);
  scope->Line((x - 4) / 4, (255 - static_cast<int>(faxstore[x - 4])) / 8, x / 4,
              (255 - static_cast<int>(faxstore[x])) / 8);
}

// Only the rows written since the last preview need rescaling; the range
// tells the window which.
void CLineDecoder::Preview() {
  if (scope == nullptr || m_hDIB.rgb.empty()) return;
  int w = 0, h = 0;
  scope->ClientSize(w, h);
  if (w <= 0) return;
  const int height = static_cast<int>((FaxY / 4) * (w / static_cast<double>(FaxX / 4)));
  const unsigned long offset = static_cast<unsigned long>(p_HoldFax - m_hDIB.rgb.data());
  const int rowBytes = static_cast<int>(m_hDIB.RowBytes());
  // The rows not yet received are part of the picture too (black).
  const int lastChanged = previewWhole_ ? m_hDIB.height
                                        : static_cast<int>((offset + rowBytes - 1) / rowBytes);
  previewWhole_ = false;
  scope->ScaledImage(m_hDIB.rgb.data(), m_hDIB.width, m_hDIB.height, 0, kStripHeight, w, height,
                     previewFromRow_, lastChanged);
  previewFromRow_ = static_cast<int>(offset / rowBytes);
}

void CLineDecoder::ShowSlotTimes() {
  if (scope == nullptr) return;
  scope->DefaultPenAndBrush();
  scope->Rectangle(100, 100, 100, 50);
  scope->Text(ClockText(now_) + ClockText(OldEndTime), 100, 100);
}
