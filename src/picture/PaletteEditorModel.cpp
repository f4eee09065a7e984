/*
 * Keeps the palette editor's state and turns it into palette entries. Every operation that
 * rebuilds goes through Build, which passes the whole state to ChangePalette; Mark and Load only
 * alter locks, colours and entries. Colours and the temperature correction travel to and from the
 * settings as text, and are brought into range or normalised on the way.
 */
#include "picture/PaletteEditorModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "common/SettingsKeys.h"

namespace picture {

namespace {

// Clamped before narrowing, so a stored 300 reads as 255 and not as 44.
uint8_t ChannelOf(const ISettings& settings, const SettingKey& key) {
  return static_cast<uint8_t>(std::clamp(settings.ReadLong(key), 0L, 255L));
}

Rgb ColourOf(const ISettings& settings, const SettingKey& red, const SettingKey& green,
             const SettingKey& blue) {
  return {ChannelOf(settings, red), ChannelOf(settings, green), ChannelOf(settings, blue)};
}

// A store may flush to disk on every write, and a dragged slider stores the
// colours at every step: keys that already hold the value are not rewritten.
void WriteChannel(ISettings& settings, const SettingKey& key, uint8_t value) {
  const std::string text = std::to_string(value);
  if (settings.Lookup(key.name) != text) settings.Write(key, text);
}

void WriteColour(ISettings& settings, Rgb c, const SettingKey& red, const SettingKey& green,
                 const SettingKey& blue) {
  WriteChannel(settings, red, c.red);
  WriteChannel(settings, green, c.green);
  WriteChannel(settings, blue, c.blue);
}

void UnlockToGreyRamp(PaletteLocks& locks, Palette& lockColours, Palette& palette) {
  for (int i = 0; i <= kLastEditedEntry; ++i) locks[i] = false;
  SetGreyRamp(lockColours);
  SetGreyRamp(palette);
}

}  // namespace

std::string FormatTempCorr(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // from_chars accepts a minus sign but no plus sign, so a leading plus has to go first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "1.5x" gives 0, not 1.5.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) value = 0;
  // Independent of the process's locale: the stored number always has a
  // decimal point, whatever language the desktop speaks.
  char buffer[400];
  // Fixed notation writes out every digit; the largest double has 309 before the point, which the
  // buffer holds.
  auto out = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  std::string formatted(buffer, out.ptr);
  // A small negative such as -0.04 rounds to "-0.0".
  if (formatted == "-0.0") formatted = "0.0";
  return formatted;
}

void PaletteEditorModel::Init(Palette& palette, const ISettings& settings) {
  ReadColours(settings);
  // With both at 128 the gradient spans entries 0 to 254, so Build leaves neither the grey base
  // nor the mask visible.
  ref = 128;
  spread = 128;
  tempCorr = FormatTempCorr(settings.Read(keys::TempCorr));
  UnlockToGreyRamp(locks, lockColours, palette);
  Build(palette);
}

void PaletteEditorModel::ReadColours(const ISettings& settings) {
  start = ColourOf(settings, keys::StartRed, keys::StartGreen, keys::StartBlue);
  mid = ColourOf(settings, keys::MidRed, keys::MidGreen, keys::MidBlue);
  end = ColourOf(settings, keys::EndRed, keys::EndGreen, keys::EndBlue);
}

void PaletteEditorModel::StoreColours(ISettings& settings) {
  WriteColour(settings, start, keys::StartRed, keys::StartGreen, keys::StartBlue);
  WriteColour(settings, mid, keys::MidRed, keys::MidGreen, keys::MidBlue);
  WriteColour(settings, end, keys::EndRed, keys::EndGreen, keys::EndBlue);
  ReadColours(settings);
}

void PaletteEditorModel::StoreTempCorr(ISettings& settings) const {
  settings.Write(keys::TempCorr, FormatTempCorr(tempCorr));
}

void PaletteEditorModel::Build(Palette& palette) const {
  ChangePalette(palette, mask, locks, lockColours, ref, spread, start, mid, end);
}

// The range is cut to the editable entries: ref 10 and spread 20 give -10 to 29, so 0 to 29 are
// locked. A spread of 0 locks nothing, and locks set earlier stay.
void PaletteEditorModel::Mark(const Palette& palette) {
  for (int i = ref - spread; i <= ref + spread - 1; ++i) {
    if (i < 0 || i > kLastEditedEntry) continue;
    locks[i] = true;
    lockColours[i] = palette[i];
  }
}

void PaletteEditorModel::Reset(Palette& palette) {
  ref = 128;
  spread = 128;
  UnlockToGreyRamp(locks, lockColours, palette);
  Build(palette);
}

void PaletteEditorModel::ApplyPreset(PalettePreset preset, Palette& palette) {
  switch (preset) {
    case PalettePreset::Rgb:
      start = {255, 0, 0};
      mid = {0, 255, 0};
      end = {0, 0, 255};
      break;
    case PalettePreset::Mono:
      start = {0, 0, 0};
      mid = {127, 127, 127};
      end = {255, 255, 255};
      break;
  }
  Build(palette);
}

void PaletteEditorModel::Reverse(Palette& palette) {
  std::swap(start, end);
  Build(palette);
}

void PaletteEditorModel::Load(const Palette& read, Palette& palette) {
  for (int i = 0; i <= kLastEditedEntry; ++i) {
    palette[i] = read[i];
    lockColours[i] = read[i];
    locks[i] = true;
  }
  ref = 127;
  // The gradient overwrites even locked entries, so only a spread of 0 lets the loaded colours
  // survive the next Build.
  spread = 0;
}

}  // namespace picture
