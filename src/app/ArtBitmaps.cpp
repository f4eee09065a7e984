#include "app/ArtBitmaps.h"

#include <cstring>

wxImage ArtImage(Art art, int size) {
  const std::vector<uint8_t> rgba = RenderArt(art, size);
  wxImage image(size, size, false);
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (std::size_t i = 0, n = static_cast<std::size_t>(size) * size; i < n; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
    alpha[i] = rgba[i * 4 + 3];
  }
  return image;
}

wxBitmap ArtBitmap(Art art, int size) {
  return wxBitmap(ArtImage(art, size));
}

wxImage RgbImage(const std::vector<uint8_t>& rgb, int width, int height) {
  wxImage image(width, height, false);
  std::memcpy(image.GetData(), rgb.data(), static_cast<std::size_t>(width) * height * 3);
  return image;
}
