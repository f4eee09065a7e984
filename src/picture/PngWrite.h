#pragma once
// Pictures as PNG files, through libpng with its usual deflate compression.
//
// A picture whose pixels are all grey (red = green = blue) is written as an
// 8-bit greyscale PNG holding exactly those levels; any other as 8-bit RGB.
// Text chunks (tEXt) carry what is known about the picture: the keywords
// below are PNG's own registered ones where one fits.
//
// Files are written whole or not at all: the bytes go to a temporary file in
// the same folder, which is renamed over `path` only when every write has
// succeeded (common/FileWrite.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/RgbPicture.h"

namespace picture {

// One tEXt chunk. The key: 1 to 79 printable Latin-1 characters, no
// leading, trailing or double spaces; the value: Latin-1 text, any length.
struct PngText {
  std::string key;
  std::string value;
};

// Registered PNG keywords the receiver uses.
inline constexpr const char* kPngTitle = "Title";                 // the station
inline constexpr const char* kPngCreationTime = "Creation Time";  // when received
inline constexpr const char* kPngSource = "Source";               // the receiving program
inline constexpr const char* kPngComment = "Comment";             // the reception mode

// True when every pixel has red = green = blue (an empty picture is grey).
bool IsGrey(const RgbPicture& picture);

// The PNG file of `picture`, in memory. False with `message` when the
// picture is empty, a text key is not valid or libpng fails.
bool EncodePng(const RgbPicture& picture, const std::vector<PngText>& texts,
               std::vector<uint8_t>& png, std::string& message);
// The same for 8-bit grey levels: `height` rows of `width` bytes, each row
// `stride` bytes after the previous one (stride >= width).
bool EncodeGreyPng(const uint8_t* grey, int width, int height, std::size_t stride,
                   const std::vector<PngText>& texts, std::vector<uint8_t>& png,
                   std::string& message);

// Encodes and writes the file. False with `message` (naming the file and
// the reason) when encoding or writing fails; `path` is then unchanged.
bool WritePng(const std::string& path, const RgbPicture& picture,
              const std::vector<PngText>& texts, std::string& message);
bool WriteGreyPng(const std::string& path, const uint8_t* grey, int width, int height,
                  std::size_t stride, const std::vector<PngText>& texts, std::string& message);

// A PNG read back: the pixels as RGB (grey levels repeated), whether the
// file was greyscale, and its text chunks in file order. For checking what
// was written; reads any 8-bit grey or RGB PNG without alpha.
struct PngContents {
  RgbPicture picture;
  bool grey = false;
  std::vector<PngText> texts;
};
bool ReadPng(const std::vector<uint8_t>& png, PngContents& contents, std::string& message);

}  // namespace picture
