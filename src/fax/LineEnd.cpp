// What happens at the end of each line: rows are counted and written, the
// waiting automatic start examines the line, the stop tone and the row limit
// end the picture.
//
// Lines come in groups: one or two stored lines, then one averaged line
// (the mean of itself and the line before). With index 576 a group of three
// lines gives two rows; with 288 a group of two gives three rows, the mean
// written twice, so both keep a usable aspect ratio.

#include "fax/CLineDecoder.h"

namespace {
constexpr int kStartToneMatches = 20;  // more positions than this: start tone
constexpr int kStopToneMatches = 15;
constexpr int kStopLimit = 2;  // the row limit once the stop tone is heard
}  // namespace

// Rows a picture may take: the image's capacity scaled to a typical chart,
// or the timetable slot's minutes at the lines per minute of its index, plus
// a quarter.
long CLineDecoder::RowLimit() const {
  long limit = static_cast<long>(static_cast<double>(piwxSize + piwxSize / 4) / 1280.0 * 800.0);
  if (TimerCapture) {
    const std::string& index = (ioc == "288" || ioc == "576") ? ioc : sioc;
    limit = static_cast<long>(ActiveDuration) * (index == "576" ? 40 : 60);
  }
  return static_cast<long>(static_cast<double>(limit) * 1.25);
}

const tones::ToneSet& CLineDecoder::Tones() {
  const int rate = tones::PixelRate(speed.c_str());
  if (tones_.rate != rate) tones_.Make(rate);
  return tones_;
}

// False when the reception has ended.
bool CLineDecoder::EndLine() {
  pixx = 0;
  return storescan ? EndStoredLine() : EndAveragedLine();
}

bool CLineDecoder::EndStoredLine() {
  if (WritePixel) {
    WritePixel = false;
    pixy += 1;
    pixry += 1;
    Preview();
  }
  if (AwaitingPicture()) return ExamineWhileWaiting();
  wkct += 1;
  if (wkct > work_ioc) storescan = false;
  return true;
}

bool CLineDecoder::ExamineWhileWaiting() {
  if (NewTimerActive && now_ > OldEndTime) {
    Interupted = true;
    host_.TerminateReception();
    return false;
  }
  const tones::ToneSet& t = Tones();
  const int stride = work_speed == 2 ? 2 : 1;
  if (tones::CountMatches(t.start576, faxstore, stride) > kStartToneMatches ||
      tones::CountMatches(t.start288, faxstore, stride) > kStartToneMatches) {
    StartToneDetected = true;
    DelayCount = 0;
  }
  if (NewTimerActive) ShowSlotTimes();

  const LineStatistics s = MeasureLine(faxstore, FaxX, lastct, ishigh);
  const bool phasingLine =
      s.darkPairs > lowpass / 800.0 * FaxX && s.brightPairs > highpass / 800.0 * FaxX;
  testcycle = phasingLine ? testcycle + 1 : 0;
  if (testcycle > 2 && !StrictAutostart) {
    StartToneDetected = true;
    AutoStartReceiving = true;
  }
  if (ioc == "AUT") DetectIndex(s);
  return true;
}

// The 576 start tone (300 Hz) makes about 150 bright-dark cycles per line at
// 120 lines per minute, the 288 tone (675 Hz) about 340. Two lines in a row
// must agree.
void CLineDecoder::DetectIndex(const LineStatistics& s) {
  if (s.upward > 90 && s.downward <= 189) {
    if (sioc == "576")
      work_ioc = 1;
    else
      sioc = "576";
  } else if (s.upward > 260 && s.downward <= 339) {
    if (sioc == "288")
      work_ioc = 0;
    else
      sioc = "288";
  } else {
    sioc = "NULL";
  }
}

bool CLineDecoder::EndAveragedLine() {
  if (stoptone) {
    const int stride = work_speed == 2 ? 2 : 1;
    if (tones::CountMatches(Tones().stop, faxstore, stride) > kStopToneMatches) limit_ = kStopLimit;
  }
  wkct = 0;
  pixy += 1;
  if (pixy > piwxSize - 2 || static_cast<long>(pixy) > limit_ - 2) {
    zoomy = m_hDIB.height;
    host_.TerminateReception();
    return false;
  }
  PixelGeometry += 5;
  if (PixelGeometry > 3) {
    WritePixel = true;
    PixelGeometry = 0;
  }
  storescan = true;
  if (work_ioc == 0 || ioc == "288") {
    WriteLineAgain();
    pixy += 1;
  }
  return true;
}

void CLineDecoder::WriteLineAgain() {
  for (int pos = 0; pos < FaxX; ++pos)
    for (int n = 0; n < work_speed; ++n)
      if (MayWriteStoredLine()) WriteToImage(faxstore[pos]);
}
