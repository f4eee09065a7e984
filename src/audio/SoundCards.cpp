#include "audio/SoundCards.h"

#include <fstream>
#include <vector>

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> bytes(maxBytes);
  in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
  return std::string(bytes.data(), static_cast<std::size_t>(in.gcount()));
}

int FirstUsbAudioCard(std::string_view cardsText) {
  std::size_t pos = 0;
  for (int line = 0; cardsText.size() - pos > 10; ++line) {
    std::size_t end = cardsText.find('\n', pos);
    std::string_view text = cardsText.substr(pos, end == std::string_view::npos ? end : end - pos);
    if (text.find("USB-Audio") != std::string_view::npos) return line / 2;
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return -1;
}
