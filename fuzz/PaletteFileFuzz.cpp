// Any bytes as a ".pal" palette file (picture::ParsePaletteText and the
// file reader). What must hold:
// - reading never fails on an existing file and gives what the bytes parse
//   to;
// - entries 0..254 come from the text alone, whatever the palette held
//   before, and entry 255 is never touched;
// - each channel is the C library's reading of its field (strtoll, held to
//   the int range) modulo 256, and once the commas run out the rest of the
//   text stands for every channel left; the text ends at its first NUL
//   and after the reader's limit;
// - the entries read, saved and read again are the same, and their text is
//   the canonical one.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "picture/PaletteFile.h"
#include "support/FuzzFile.h"
#include "support/Require.h"
#include "support/ScratchFolder.h"

namespace {

using picture::Palette;
using picture::Rgb;

constexpr int kStoredEntries = 255;  // 0..254; 255 is not in the file

Palette Filled(Rgb colour) {
  Palette palette;
  for (Rgb& entry : palette) entry = colour;
  return palette;
}

bool SameStoredEntries(const Palette& a, const Palette& b) {
  return std::equal(a.begin(), a.begin() + kStoredEntries, b.begin());
}

std::uint8_t ReferenceValue(const std::string& field) {
  long long value = std::strtoll(field.c_str(), nullptr, 10);
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<std::uint8_t>(static_cast<unsigned long long>(value) & 0xFFu);
}

// The 765 channels as the fields between commas give them, written
// independently of the reader.
std::vector<std::uint8_t> ReferenceChannels(std::string_view text) {
  text = text.substr(0, picture::kPaletteFileReadLimit);
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::uint8_t> channels;
  std::size_t start = 0;
  while (channels.size() < 3 * kStoredEntries) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) break;
    channels.push_back(ReferenceValue(std::string(text.substr(start, comma - start))));
    start = comma + 1;
  }
  const std::uint8_t rest = ReferenceValue(std::string(text.substr(start)));
  channels.resize(3 * kStoredEntries, rest);
  return channels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Rgb kBefore{1, 2, 3}, kOther{250, 251, 252};

  Palette parsed = Filled(kBefore);
  picture::ParsePaletteText(text, parsed);
  Palette other = Filled(kOther);
  picture::ParsePaletteText(text, other);
  Require(SameStoredEntries(parsed, other), "entries 0..254 come from the text alone");
  Require(parsed[255] == kBefore && other[255] == kOther, "entry 255 is never touched");

  const std::vector<std::uint8_t> expected = ReferenceChannels(text);
  for (int i = 0; i < kStoredEntries; ++i)
    Require(parsed[i].red == expected[3 * i] && parsed[i].green == expected[3 * i + 1] &&
                parsed[i].blue == expected[3 * i + 2],
            "each channel is its field read as a number modulo 256");

  const FuzzFile input(data, size);
  Palette read = Filled(kOther);
  Require(picture::ReadPaletteFile(input.Path(), read) == picture::PaletteFileStatus::kOk,
          "an existing file is read");
  Require(SameStoredEntries(read, parsed), "the file reads as its bytes");

  const std::string saved = ScratchFolder() + "/saved.pal";
  Require(picture::WritePaletteFile(saved, parsed) == picture::PaletteFileStatus::kOk,
          "the entries are saved");
  Palette again = Filled(kOther);
  Require(picture::ReadPaletteFile(saved, again) == picture::PaletteFileStatus::kOk,
          "a saved file is read");
  Require(SameStoredEntries(again, parsed), "saved and read again gives the same entries");
  const std::string canonical = picture::FormatPaletteText(parsed);
  Palette reparsed = Filled(kBefore);
  picture::ParsePaletteText(canonical, reparsed);
  Require(picture::FormatPaletteText(reparsed) == canonical, "the saved text is canonical");
  return 0;
}
