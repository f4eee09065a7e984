#include "reception/PictureName.h"

#include <cstdlib>

#include "common/SettingsKeys.h"

namespace {

std::string FormatTime(const char* pattern, const std::tm& now) {
  char text[256];
  std::size_t n = std::strftime(text, sizeof text, pattern, &now);
  return std::string(text, n);
}

// Path separators and colons in a timetable entry would make the name a path
// (or unusable on other systems), so they become hyphens.
std::string Hyphenate(std::string text) {
  for (char& c : text)
    if (c == ':' || c == '/' || c == '\\') c = '-';
  return text;
}

}  // namespace

SerialNumbers TakeSerialNumber(ISettings& settings) {
  SerialNumbers serial{0, settings.Read(keys::SerialNo)};
  const long stored = std::strtol(serial.previous.c_str(), nullptr, 10);
  // Only a stored number above 0 is counted down: 1 less than the smallest
  // long (a damaged value) would overflow, and every other one wraps anyway.
  serial.next = stored > 0 ? stored - 1 : 99999;
  settings.Write(keys::SerialNo, serial.next);
  return serial;
}

std::string ReceivedFileName(const std::string& defDir, const SerialNumbers& serial,
                             ReceivedKind kind, const std::string& entry, const std::tm& now) {
  std::string name = defDir + std::to_string(serial.next) + " ";
  switch (kind) {
    case ReceivedKind::TimetablePicture:
      name += Hyphenate(serial.previous + " " + entry + " " + FormatTime("%m-%d-%Y-%H:%M", now));
      return name + ".dib";
    case ReceivedKind::Text:
      return name + FormatTime("%A, %B %d, %Y %H-%M-%S.txt", now);
    case ReceivedKind::Picture:
      break;
  }
  return name + FormatTime("%A, %B %d, %Y %H-%M-%S.dib", now);
}
