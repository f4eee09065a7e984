#include "fax/CLineDecoder.h"

#include <climits>

namespace {
constexpr int kNoiseWindow = 1280;  // values counted per noise window
constexpr int kHoldSlots = 10;      // holdscore / holdsig entries
}  // namespace

CLineDecoder::CLineDecoder(IFaxHost& host, const IClock& clock, const ISettings& settings)
    : host_(host), clock_(clock), settings_(settings) {}

void CLineDecoder::ResetForReception() {
  for (int k = 0; k < FaxX; ++k) faxstore[k] = 0;
  count2 = count4 = 0;
  work_ioc = (ioc == "288" || ioc == "AUT") ? 0 : 1;
  work_speed = speed == "240" ? 2 : 1;
  wkct = 0;
  pixx = pixy = 0;
  m_hDIB.Create(FaxX, static_cast<int>(kImageRows));
  piwxSize = kImageRows;
  p_HoldFax = m_hDIB.rgb.data();
  previewFromRow_ = 0;
  previewWhole_ = true;
  Interupted = false;
}

unsigned long CLineDecoder::RowsWritten() const {
  if (p_HoldFax == nullptr || m_hDIB.width == 0) return 0;
  return static_cast<unsigned long>(p_HoldFax - m_hDIB.rgb.data()) / m_hDIB.RowBytes();
}

bool CLineDecoder::Process(const unsigned char* block, int count) {
  if (!host_.IsReceiving()) return false;
  if (AutoStartEngaged && scope != nullptr) scope->SetClientSize(320, 40);
  limit_ = RowLimit();
  now_ = clock_.Now();
  if (Bandwidth == "PHOTO")
    stretch_ = Stretch::None;
  else if (modulation == "FM" || modulation == "TP")
    stretch_ = Stretch::Bright;
  else
    stretch_ = Stretch::Dark;

  for (int i = 0; i < count; ++i) {
    const int v = ToneValue(block[i]);
    CountNoise(v);
    CheckNoise();
    if (!StrictAutostart)
      DelayCount = 6 * FaxX + 1;
    else if (DelayCount < INT_MAX)
      ++DelayCount;
    if (PhasingDue(i)) {
      if (!SearchPhasing(block, count, i)) return true;
      continue;
    }
    if (!StorePixel(static_cast<unsigned int>(255 - v))) return true;
  }
  return true;
}

// Chart mode doubles the contrast around the middle of the scale.
int CLineDecoder::ToneValue(unsigned char b) const {
  switch (stretch_) {
    case Stretch::None:
      return b;
    case Stretch::Bright:
      return b <= 127 ? 2 * b + 1 : 255;
    case Stretch::Dark:
      return b >= 128 ? 2 * b - 255 : 0;
  }
  return b;
}

void CLineDecoder::CountNoise(int v) {
  HistTest += 1;
  if ((lastval <= 49 && v > 200) || (lastval > 200 && v <= 199)) NoiseCount += 1;
  lastval = static_cast<unsigned char>(v);
}

// A noisy timetable reception tries the station's other frequencies; a
// window of more than 1280 values is judged a few rows into the picture.
void CLineDecoder::CheckNoise() {
  if (HistTest <= kNoiseWindow) return;
  const bool judged = RadioActive && pixry > 6 && pixry <= 10 && NewTimerActive && AutoTune;
  if (judged) {
    const bool untried = wkAltSub < AltSub;
    if ((NoiseCount > 150 && untried) || (bChangingFreq && NoiseCount > 50 && untried)) {
      if (SigStr > 30) NoiseCount /= 2;
      if (wkAltSub >= 0 && wkAltSub < kHoldSlots) {
        holdscore[wkAltSub] = NoiseCount;
        holdsig[wkAltSub] = SigStr;
      }
      host_.TryAnotherFreq();
      bChangingFreq = true;
      pixry = -5;
    } else if (bChangingFreq && NoiseCount > 50) {
      host_.SetFreq();
    }
  }
  pixry += 1;
  NoiseCount = 0;
  HistTest = 0;
}

// False when the line end has ended the reception.
bool CLineDecoder::StorePixel(unsigned int p) {
  if (storescan) {
    StoreInLine(p);
    Trace();
  } else {
    AverageIntoLine(p);
  }
  pixx += static_cast<unsigned long>(work_speed);
  if (pixx > static_cast<unsigned long>(FaxX - 1)) return EndLine();
  return true;
}

void CLineDecoder::StoreInLine(unsigned int p) {
  faxstore[pixx] = p;
  for (int n = 0; n < work_speed; ++n) {
    if (MayWriteStoredLine()) WriteToImage(p);
    if (pixx + n < static_cast<unsigned long>(kStoreSize)) faxstore[pixx + n] = p;
  }
}

void CLineDecoder::AverageIntoLine(unsigned int p) {
  p = (p + faxstore[pixx]) / 2;
  faxstore[pixx] = p;
  for (int n = 0; n < work_speed; ++n) WriteToImage(p);
}

// Rows follow one another in the pixel data; whatever would fall past the
// last row is dropped.
void CLineDecoder::WriteToImage(unsigned int p) {
  if (p_HoldFax == nullptr) return;
  const uint8_t* end = m_hDIB.rgb.data() + m_hDIB.rgb.size();
  if (end - p_HoldFax < FaxImage::kBytesPerPixel) return;
  const auto grey = static_cast<uint8_t>(p);
  p_HoldFax[0] = p_HoldFax[1] = p_HoldFax[2] = grey;
  p_HoldFax += FaxImage::kBytesPerPixel;
}
