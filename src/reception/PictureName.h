#pragma once
// Names of the files a reception leaves in the working folder: a serial
// number counting down from 99999, then the date (or, for a timetable
// picture, the previous serial, the timetable entry and the date).

#include <ctime>
#include <string>

#include "common/Settings.h"

struct SerialNumbers {
  long next;              // the serial the new file gets
  std::string previous;   // the stored text it was counted down from
};

// Counts "SerialNo" down by one (0 wraps to 99999) and stores it at once.
SerialNumbers TakeSerialNumber(ISettings& settings);

enum class ReceivedKind { Picture, TimetablePicture, Text };

// defDir ends with "/". `entry` is the timetable entry (only for
// TimetablePicture). Weekday and month names follow LC_TIME.
std::string ReceivedFileName(const std::string& defDir, const SerialNumbers& serial,
                             ReceivedKind kind, const std::string& entry, const std::tm& now);
