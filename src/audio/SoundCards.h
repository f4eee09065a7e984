#pragma once
// Reading the kernel's sound card list (<procRoot>/cards) to find the first
// USB audio card.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The file's text, at most maxBytes of it; nothing when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes);

// The card number of the first line that names "USB-Audio", or -1. Each card
// takes two lines of the list, so line n belongs to card n / 2. Lines are
// examined while more than 10 characters of the text remain.
int FirstUsbAudioCard(std::string_view cardsText);
