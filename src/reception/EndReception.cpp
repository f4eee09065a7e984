// Ending receptions and saving what they received.
#include "common/FileWrite.h"
#include "common/SettingsKeys.h"
#include "fax/FaxPictureFile.h"
#include "reception/CReception.h"
#include "reception/PictureName.h"
#include "reception/ReceivedCopies.h"

namespace {
constexpr std::size_t kShortestText = 10;  // texts this short are not kept
constexpr unsigned long kShortestPicture = 5;
}  // namespace

void CReception::OnFaxStopreceiving() {
  if (!AnyReception()) return;
  ui_.StopTicker();
  Stopped = true;
  runner.StoppedByHand();
  decoder.TimerCapture = false;
  TerminateReception();
  telex.Stop();
}

void CReception::TerminateReception() {
  const bool text = telex.IsReceivingTelex || telex.IsReceivingNavtex;
  if (!IsReceiving && !text) return;
  // The runner's own receptions are saved below and never opened; any other
  // is saved and opened as usual, whatever unattended operation is doing.
  const bool runnerReception = runner.TimerCapture;
  sc.Close();
  telex.FlushDecoder();
  settings_.Write(keys::TimerOn, "OFF");
  if (text && saveReceivedText && telex.tlxbuffer().size() > kShortestText) {
    SavePicture();
    decoder.pixy = 6;
  }
  if (IsReceiving && decoder.pixy > kShortestPicture && !runnerReception) SaveReceivedImage();
  KeepScopeSize();
  ui_.HideMonitors();
  fConnected = false;
  Faxlen = decoder.pixy;
  IsReceiving = false;
  decoder.StartToneDetected = decoder.AutoStartEngaged = decoder.AutoStartReceiving = false;
  if (!TimerActive) {
    ui_.StopTicker();
    Stopped = true;
  }
  decoder.piwxSize = static_cast<unsigned int>(decoder.pixy);
  telex.Stop();
  if (bExit) return;
  if (runnerReception && decoder.pixy > kShortestPicture) SaveReceivedImage();
  RunnerReceptionEnded();
  SetStatusBar();
  if (!runnerReception && decoder.pixy > kShortestPicture && Saved) ui_.OpenReceived(name);
  decoder.m_hDIB = FaxImage{};
}

// The picture keeps the rows received; the file leaves out the first and
// the last of them.
void CReception::SaveReceivedImage() {
  FaxImage& image = decoder.m_hDIB;
  if (decoder.pixy < static_cast<unsigned long>(image.height)) {
    image.height = static_cast<int>(decoder.pixy);
    image.rgb.resize(image.RowBytes() * image.height);
  }
  if (settings_.Read(keys::Straighten) == "TRUE") StraightenReceived(image);
  SavePicture();
}

void CReception::KeepScopeSize() {
  int width = 0, height = 0;
  ui_.Scope().ClientSize(width, height);
  if (height <= 40) return;
  settings_.Write(keys::TuneX, width);
  settings_.Write(keys::TuneY, height);
}

void CReception::SavePicture() {
  std::time_t now = clock_.Now();
  std::tm local{};
  localtime_r(&now, &local);
  const SerialNumbers serial = TakeSerialNumber(settings_);
  const bool text = telex.IsReceivingTelex || telex.IsReceivingNavtex;
  ReceivedKind kind = text ? ReceivedKind::Text
                      : (decoder.NewTimerActive && !ContRec) ? ReceivedKind::TimetablePicture
                                                             : ReceivedKind::Picture;
  name = ReceivedFileName(DefDir, serial, kind, FaxLast, local);
  std::string message;
  bool written = text ? WriteText(name, message)
                      : WriteBmp(name, decoder.m_hDIB, decoder.pixy, message);
  Saved = written;
  if (written)
    ui_.FileSaved(name);
  else
    ui_.SaveFailed(message);
  if (written && !text && settings_.Read(keys::SavePng) == "TRUE") {
    // The station is known only for a timetable entry's picture.
    const std::string station = kind == ReceivedKind::TimetablePicture ? FaxLast : std::string();
    const std::string mode = decoder.speed + " lines per minute, index of cooperation " +
                             (decoder.work_ioc == 0 ? "288" : "576") +
                             (enhanced_ ? ", weak-signal demodulator" : "");
    if (!WriteReceivedPng(PngNameFor(name), decoder.m_hDIB, decoder.pixy,
                          ReceivedPngTexts(station, local, mode), message))
      ui_.SaveFailed(message);
  }
}

bool CReception::WriteText(const std::string& path, std::string& message) {
  const std::string& bytes = telex.tlxbuffer();
  const FileWriteResult written = WriteWholeFile(path, bytes.data(), bytes.size());
  if (!written.ok)
    message = "The received text could not be saved as " + path + ": " + written.reason;
  return written.ok;
}
