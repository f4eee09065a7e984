#pragma once
// The words the status bar and the reception status dialog use to describe
// what reception is doing.

#include <ctime>
#include <string>

struct ReceptionFlags {
  bool IsReceiving = false;        // a fax reception runs
  bool AutoStartEngaged = false;   // waiting for, or aligning, a picture
  bool AutoStartReceiving = false; // an armed automatic start writes rows
  bool TimerActive = false;        // unattended operation
  bool NewTimerActive = false;     // timetable mode
  bool ContRec = false;            // continuous mode
  std::time_t NewStartTime = 0;    // start of the pending timetable entry
  std::time_t now = 0;
  bool Enhanced = false;           // the weak-signal demodulators decode
  std::string FaxTuning;           // "1500/2300 Hz" once the enhanced fax found it
};

// Status bar field 3.
std::string ReceptionStateText(const ReceptionFlags& f);
// "%i:%i:%i" of the pending start (timetable) or now, or "LastFax" in 1999.
std::string NextStartText(const ReceptionFlags& f);

struct StatusDialogTexts {
  std::string connection, autostart, timer, nextFax, bufferSize;
  std::string demodulator;  // "Standard" or "Enhanced", with the fax tuning found
};
StatusDialogTexts StatusDialog(const ReceptionFlags& f, const std::string& ioc);

// Minutes of picture the reception image holds at the given index.
int BufferMinutes(const std::string& ioc);
