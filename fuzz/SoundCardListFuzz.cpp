// Any bytes as the kernel's sound card list (<procRoot>/cards), read as
// FindHID reads it (ReadTextFile with a limit) and searched for the first
// USB audio card (FirstUsbAudioCard). The input's first byte scales the
// read limit. What must hold:
// - the file's text is its first bytes, up to the limit, exactly;
// - the card found is the one whose two lines hold the first "USB-Audio"
//   among the lines examined (each starting while more than 10 characters
//   of the text remain), and none is found when those lines hold none.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "audio/SoundCards.h"
#include "support/FuzzFile.h"
#include "support/Require.h"

namespace {

int ExpectedCard(std::string_view text) {
  int line = 0;
  for (std::size_t start = 0; start < text.size() && text.size() - start > 10; ++line) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    if (text.substr(start, end - start).find("USB-Audio") != std::string_view::npos)
      return line / 2;
    start = end + 1;
  }
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t limit = std::size_t{data[0]} * 37;
  const FuzzFile cards(data + 1, size - 1);
  const std::optional<std::string> text = ReadTextFile(cards.Path(), limit);
  Require(text.has_value(), "a readable file is read");
  const std::size_t expectedSize = size - 1 < limit ? size - 1 : limit;
  Require(*text == std::string(reinterpret_cast<const char*>(data + 1), expectedSize),
          "the text is the file's first bytes up to the limit");
  Require(FirstUsbAudioCard(*text) == ExpectedCard(*text),
          "the first USB audio card of the lines examined");
  return 0;
}
