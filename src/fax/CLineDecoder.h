#pragma once
// The fax line decoder: cuts the demodulator's pixel stream into lines of
// 1280 positions, merges and repeats lines so that the picture keeps a usable
// aspect ratio for both indexes of cooperation, and writes the rows into the
// reception image. While an automatic start waits it looks for the start
// tone, phasing lines and (with ioc "AUT") the index of cooperation; in every
// mode it ends the picture at the stop tone, the row limit or the end of a
// timetable slot. It draws a line trace and a preview on the "Tuning Scope".
//
// Owned by reception control, which sets the public members when a
// reception starts (ResetForReception() does the per-reception part) and
// implements IFaxHost. Members are named as the rest of the receiver knows
// them; the decoder reads them at every block, so changes take effect at once.

#include <cstdint>
#include <ctime>
#include <string>

#include "common/Clock.h"
#include "common/Drawing.h"
#include "common/Settings.h"
#include "fax/FaxHost.h"
#include "fax/FaxImage.h"
#include "fax/LineStatistics.h"
#include "fax/PixelSink.h"
#include "fax/ToneTemplates.h"

class CLineDecoder : public IPixelSink {
 public:
  static constexpr int FaxX = 1280;  // positions per line
  static constexpr unsigned int kImageRows = 2400;
  static constexpr int kStoreSize = 2561;

  // `settings` gives the "Tuning Scope" size after phasing ("TuneX", "TuneY").
  CLineDecoder(IFaxHost& host, const IClock& clock, const ISettings& settings);
  CLineDecoder(const CLineDecoder&) = delete;
  CLineDecoder& operator=(const CLineDecoder&) = delete;

  // Starts a reception: a new black image, the line and row counters at 0,
  // work_ioc and work_speed from ioc and speed, Interupted cleared.
  // storescan, WritePixel, PixelGeometry, lastct, ishigh and pixry keep
  // their values; the mode flags are the caller's to set.
  void ResetForReception();

  // Decodes `count` pixels (2560 from the demodulator). False when no
  // reception runs. Stops at once when it has ended the reception. A white
  // pair tested at the block's last pixel reads 0 after it.
  bool Process(const unsigned char* block, int count) override;

  // Rows written into the image so far.
  unsigned long RowsWritten() const;

  // --- the reception image ---
  FaxImage m_hDIB;
  uint8_t* p_HoldFax = nullptr;  // next write position; a pixel is 3 equal bytes
  unsigned int piwxSize = kImageRows;
  int FaxY = 2400;  // 2400 or 4800 ("Smallx"): the preview's height

  // --- lines and rows ---
  unsigned long pixx = 0;
  unsigned long pixy = 0;
  unsigned int faxstore[kStoreSize] = {};
  bool storescan = true;  // storing a line (else averaging with faxstore)
  int wkct = 0;
  int work_ioc = 1;    // 1: index 576, 0: 288 (and "AUT" until 576 is seen)
  int work_speed = 1;  // positions per input pixel: 2 at 240 lines per minute
  bool WritePixel = false;
  int PixelGeometry = 0;

  // --- mode ---
  std::string ioc = "576";    // "576", "288", "AUT"
  std::string speed = "120";  // "60", "90", "120", "240"
  std::string sioc = "NULL";  // index seen in the start tone: "NULL", "576", "288"
  std::string Bandwidth = "PHOTO";
  std::string modulation = "FM";

  // --- automatic start ---
  bool AutoStartEngaged = false;
  bool AutoStartReceiving = false;
  bool StartToneDetected = false;
  bool StrictAutostart = true;
  int DelayCount = 0;
  int testcycle = 0;
  unsigned int lastct = 0;
  bool ishigh = true;
  bool stoptone = true;
  unsigned int lowpass = 500;
  unsigned int highpass = 30;

  // --- timetable ---
  bool TimerCapture = false;
  int ActiveDuration = 0;
  bool NewTimerActive = false;
  std::time_t OldEndTime = 0;
  bool Interupted = false;

  // --- "Tuning Scope" ---
  bool ScopeVisible = true;
  IDrawSurface* scope = nullptr;  // null while there is no window to draw on
  int count2 = 0;
  int count4 = 0;
  int zoomy = 0;

  // --- "Change Frequency When Noisy" ---
  int HistTest = 0;
  int NoiseCount = 0;
  unsigned char lastval = 0;
  int pixry = 0;
  bool RadioActive = false;
  bool AutoTune = false;
  bool bChangingFreq = false;
  int wkAltSub = 0;
  int AltSub = 0;
  int holdscore[10] = {};
  int holdsig[10] = {};
  int SigStr = 0;

 private:
  enum class Stretch { None, Bright, Dark };

  // Per pixel (CLineDecoder.cpp).
  int ToneValue(unsigned char b) const;
  void CountNoise(int v);
  void CheckNoise();
  bool StorePixel(unsigned int p);
  void StoreInLine(unsigned int p);
  void AverageIntoLine(unsigned int p);
  void WriteToImage(unsigned int p);
  bool AwaitingPicture() const { return AutoStartEngaged && !AutoStartReceiving; }
  bool MayWriteStoredLine() const { return WritePixel && !AwaitingPicture() && work_speed != 2; }

  // Phasing (LinePhasing.cpp).
  bool PhasingDue(int i) const;
  bool SearchPhasing(const unsigned char* block, int count, int& i);
  void PhasingFound();
  void RestartImageRow();

  // Line ends and the row limit (LineEnd.cpp).
  long RowLimit() const;
  bool EndLine();
  bool EndStoredLine();
  bool EndAveragedLine();
  bool ExamineWhileWaiting();
  void DetectIndex(const LineStatistics& s);
  void WriteLineAgain();
  const tones::ToneSet& Tones();

  // Drawing on the "Tuning Scope" (ScopeDrawing.cpp).
  void Trace();
  void Preview();
  void ShowSlotTimes();

  IFaxHost& host_;
  const IClock& clock_;
  const ISettings& settings_;
  Stretch stretch_ = Stretch::None;  // chart-mode stretch of the current block
  long limit_ = 0;                   // row limit of the current block
  std::time_t now_ = 0;              // "now" of the current block
  int previewFromRow_ = 0;           // first row changed since the last preview
  bool previewWhole_ = true;         // a new image: its first preview shows all of it
  tones::ToneSet tones_;
};
