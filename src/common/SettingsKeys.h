#pragma once
// Every settings key of the receiver, with its default: the one place where
// keys and defaults are written down. All live in the store "NIMBUSRX" except
// TimeErr, which is read from "GALEWATCH".

#include <array>

#include "common/Settings.h"

namespace keys {
// Folders and the main window.
inline constexpr SettingKey WD{"WD", "NOWD"};
inline constexpr SettingKey DefaultDirectory{"DefaultDirectory", "NOWD"};
inline constexpr SettingKey TimeErr{"TimeErr", "0"};  // store "GALEWATCH"
inline constexpr SettingKey PTX{"PTX", "10"};
inline constexpr SettingKey PTY{"PTY", "10"};
inline constexpr SettingKey CX{"CX", "600"};
inline constexpr SettingKey CY{"CY", "400"};
inline constexpr SettingKey Mru1{"mru1", ""};
inline constexpr SettingKey Mru2{"mru2", ""};
inline constexpr SettingKey Mru3{"mru3", ""};
inline constexpr SettingKey Mru4{"mru4", ""};
inline constexpr SettingKey Mru5{"mru5", ""};
inline constexpr SettingKey Mru6{"mru6", ""};
inline constexpr std::array<SettingKey, 6> Mru{Mru1, Mru2, Mru3, Mru4, Mru5, Mru6};

// Fax reception.
inline constexpr SettingKey SerialNo{"SerialNo", "99999"};
inline constexpr SettingKey SSkew{"SSkew", "8672620"};
inline constexpr SettingKey FILTER{"FILTER", "FALSE"};
inline constexpr SettingKey Speed{"speed", "120"};
inline constexpr SettingKey Ioc{"ioc", "576"};
inline constexpr SettingKey Lowpass{"Lowpass", "500"};
inline constexpr SettingKey Highpass{"Highpass", "30"};
inline constexpr SettingKey Wkstop{"Wkstop", "1"};
inline constexpr SettingKey Smallx{"Smallx", "1"};
inline constexpr SettingKey StrictAutostart{"StrictAutostart", "TRUE"};
inline constexpr SettingKey Bandwidth{"Bandwidth", "PHOTO"};
inline constexpr SettingKey Modulation{"Modulation", "FM"};
inline constexpr SettingKey Bypass{"Bypass", "0"};
inline constexpr SettingKey TuneX{"TuneX", "320"};
inline constexpr SettingKey TuneY{"TuneY", "635"};
// Which demodulators decode fax, telex and NAVTEX: "ENHANCED", the
// weak-signal ones (what a fresh settings file gets: they receive
// everything the standard ones do and more), or "STANDARD". Any other value
// counts as standard, as it always has, so a stored choice keeps its meaning.
inline constexpr SettingKey Demodulator{"Demodulator", "ENHANCED"};
// The enhanced fax demodulator's tuning: "AUTO" finds black and white in the
// signal; whole hertz (centre 1000 ... 2600, deviation 150 ... 600) give
// black at centre - deviation and white at centre + deviation. Either one
// given makes the tuning manual, the other then standing at its standard
// value (centre 2000, deviation 400); a value out of range counts as "AUTO".
inline constexpr SettingKey FaxCentre{"FaxCentre", "AUTO"};
inline constexpr SettingKey FaxDeviation{"FaxDeviation", "AUTO"};
// The enhanced telex decoder's rate and shift, as stations publish them:
// "AUTO" finds them from the signal; otherwise a number, "TelexBaud" 45 to
// 100 baud (e.g. "50") and "TelexShift" 50 to 1000 Hz (e.g. "450"). Read
// when a telex reception starts; any other value counts as "AUTO".
inline constexpr SettingKey TelexBaud{"TelexBaud", "AUTO"};
inline constexpr SettingKey TelexShift{"TelexShift", "AUTO"};
// What happens to each received picture before and as it is saved:
// "Straighten" "TRUE" takes out the slant of a receiver clock that is a
// little off (when the picture shows it with confidence); "SavePng" "TRUE"
// writes a PNG copy beside it, with the station, time and mode as text.
// Anything but "TRUE" leaves the picture as received, without a copy.
inline constexpr SettingKey Straighten{"Straighten", "FALSE"};
inline constexpr SettingKey SavePng{"SavePng", "FALSE"};

// Timetable.
inline constexpr SettingKey TimerOn{"TimerOn", "OFF"};
inline constexpr SettingKey TimerDUR{"TimerDUR", "0"};
inline constexpr SettingKey TimerPCR1000{"TimerPCR1000", "Disable Auto Frequency Selection"};

// Receiver control.
inline constexpr SettingKey RadioPresent{"RadioPresent", "NO"};
inline constexpr SettingKey RadioType{"RadioType", "NONE"};
inline constexpr SettingKey RadioComport{"RadioComport", "COM1"};
inline constexpr SettingKey RadioFrequency{"RadioFrequency", "10.0000"};
inline constexpr SettingKey RadioStation{"RadioStation", "Amderma"};
inline constexpr SettingKey RadioBFO{"RadioBFO", "-2000"};
// Any other radio, through the hamlib library ("RadioType" "HAMLIB"): its
// model number (1 is hamlib's dummy rig), the device path or "host:port" of a
// running rigctld, and the line speed (0 keeps the model's default).
inline constexpr SettingKey HamlibModel{"HamlibModel", "1"};
inline constexpr SettingKey HamlibDevice{"HamlibDevice", ""};
inline constexpr SettingKey HamlibSpeed{"HamlibSpeed", "0"};

// Palette editor.
inline constexpr SettingKey StartRed{"startRed", "255"};
inline constexpr SettingKey StartGreen{"startGreen", "0"};
inline constexpr SettingKey StartBlue{"startBlue", "0"};
inline constexpr SettingKey MidRed{"midRed", "0"};
inline constexpr SettingKey MidGreen{"midGreen", "255"};
inline constexpr SettingKey MidBlue{"midBlue", "0"};
inline constexpr SettingKey EndRed{"endRed", "0"};
inline constexpr SettingKey EndGreen{"endGreen", "0"};
inline constexpr SettingKey EndBlue{"endBlue", "255"};
inline constexpr SettingKey Units{"Units", "NAUTICAL"};
inline constexpr SettingKey TempCorr{"TempCorr", "0"};

// Audio capture. The USB demodulator is the station's normal source; a user
// without one names any sound card input or an audio file instead.
//   CaptureSource: "DEMODULATOR", "DEVICE" (CaptureDevice names a PortAudio
//   input device, matched as part of its name) or "FILE" (AudioFile).
inline constexpr SettingKey CaptureSource{"CaptureSource", "DEMODULATOR"};
inline constexpr SettingKey CaptureDevice{"CaptureDevice", ""};
inline constexpr SettingKey AudioFile{"AudioFile", ""};
// USB vendor:product of the demodulator, four hexadecimal digits each.
inline constexpr SettingKey DemodulatorUsbId{"DemodulatorUsbId", "1209:5747"};

// NAVTEX messages: the transmitter identities and the subjects accepted, as
// letters A to Z (subjects A, B, D and L are accepted whatever is stored).
inline constexpr SettingKey NavtexStations{"NavtexStations", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
inline constexpr SettingKey NavtexSubjects{"NavtexSubjects", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
}  // namespace keys
