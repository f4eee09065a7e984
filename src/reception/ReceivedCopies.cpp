#include "reception/ReceivedCopies.h"

#include <cstdint>

#include "picture/Straighten.h"

bool StraightenReceived(FaxImage& image) {
  if (image.rgb.size() < image.RowBytes() * static_cast<std::size_t>(image.height)) return false;
  const picture::SlantEstimate estimate =
      picture::Straighten(image.rgb.data(), image.width, image.height, FaxImage::kBytesPerPixel);
  return estimate.confident && picture::WorthShearing(estimate.drift, image.height);
}

std::string PngNameFor(const std::string& bitmapPath) {
  const std::size_t dot = bitmapPath.rfind('.');
  const std::size_t slash = bitmapPath.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return bitmapPath + ".png";
  return bitmapPath.substr(0, dot) + ".png";
}

std::vector<picture::PngText> ReceivedPngTexts(const std::string& station, const std::tm& saved,
                                               const std::string& mode) {
  std::vector<picture::PngText> texts;
  if (!station.empty()) texts.push_back({picture::kPngTitle, station});
  char when[64];
  if (std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %z", &saved) > 0)
    texts.push_back({picture::kPngCreationTime, when});
  if (!mode.empty()) texts.push_back({picture::kPngComment, mode});
  return texts;
}

bool WriteReceivedPng(const std::string& path, const FaxImage& image, unsigned long pixy,
                      const std::vector<picture::PngText>& texts, std::string& message) {
  const int width = image.width;
  const unsigned long rows = pixy > 2 ? pixy - 2 : 0;
  if (width <= 0 || rows == 0) {
    message = "The picture is empty: no PNG copy " + path;
    return false;
  }
  std::vector<uint8_t> grey(static_cast<std::size_t>(width) * rows, 0);
  const bool pixels = !image.rgb.empty();
  for (unsigned long r = 0; r < rows; ++r) {
    const unsigned long row = r + 1;
    if (!pixels || row >= static_cast<unsigned long>(image.height)) continue;
    const uint8_t* p = image.Row(static_cast<int>(row));
    uint8_t* out = grey.data() + static_cast<std::size_t>(width) * r;
    for (int x = 0; x < width; ++x) out[x] = p[static_cast<std::size_t>(x) * FaxImage::kBytesPerPixel];
  }
  return picture::WriteGreyPng(path, grey.data(), width, static_cast<int>(rows),
                               static_cast<std::size_t>(width), texts, message);
}
