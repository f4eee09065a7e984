// Any bytes as received text: how the "Telex Window" shows them as they
// arrive (TelexWindowText), and how a text document holds them (ToWx on
// loading, FromWx on saving). This code is the receiver's and uses wxString,
// so this target links wxWidgets' base library (uninstrumented; our
// conversion code is). What must hold:
// - the window shows one character a byte: a carriage return and a lone
//   line feed as a new line, a line feed right after a carriage return as
//   nothing, other control bytes as their control pictures (U+2400 + code,
//   U+2421 for delete), every other byte as its ISO-8859-1 character; a new
//   reception forgets the byte before;
// - a text document keeps every byte across loading and saving;
// - saving a text that holds characters beyond U+00FF writes '?' for each,
//   one byte a character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/WxText.h"
#include "app/telex/TelexWindowText.h"
#include "support/Require.h"

namespace {

constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;

std::u32string ExpectedWindowText(std::string_view bytes) {
  std::u32string shown;
  unsigned char before = 0;
  for (unsigned char c : bytes) {
    if (c == kCarriageReturn || (c == kLineFeed && before != kCarriageReturn))
      shown += U'\n';
    else if (c == 127)
      shown += U'\u2421';
    else if (c < 32 && c != kLineFeed)
      shown += static_cast<char32_t>(0x2400 + c);
    else if (c >= 32)
      shown += static_cast<char32_t>(c);
    before = c;
  }
  return shown;
}

std::u32string CodePoints(const wxString& text) {
  std::u32string points;
  for (wxUniChar c : text) points += static_cast<char32_t>(c.GetValue());
  return points;
}

void CheckWindow(std::string_view bytes) {
  TelexWindowText window;
  wxString shown;
  for (unsigned char c : bytes) shown += window.Show(c);
  Require(CodePoints(shown) == ExpectedWindowText(bytes),
          "the window shows each byte as documented");
  window.Restart();
  Require(window.Show(kLineFeed) == "\n", "a new reception forgets a carriage return before it");
}

void CheckDocument(std::string_view bytes) {
  const wxString loaded = ToWx(bytes);
  Require(loaded.length() == bytes.size(), "one character a byte");
  Require(FromWx(loaded) == bytes, "a text document keeps every byte");
}

// The bytes as 21-bit code points, three bytes each, so texts with
// characters beyond U+00FF are saved too.
void CheckWideSave(std::string_view bytes) {
  wxString text;
  std::string expected;
  for (std::size_t i = 0; i + 3 <= bytes.size(); i += 3) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    char32_t code = (byte(0) << 16 | byte(1) << 8 | byte(2)) % 0x110000;
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // surrogates are no characters
    text += wxUniChar(static_cast<unsigned>(code));
    expected += code <= 0xFF ? static_cast<char>(code) : '?';
  }
  Require(FromWx(text) == expected, "characters beyond U+00FF are saved as '?'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckWindow(bytes);
  CheckDocument(bytes);
  CheckWideSave(bytes);
  return 0;
}
