#include "picture/TonalTools.h"

namespace picture {

Palette GreyRampPalette() {
  Palette p{};
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<uint8_t>(i);
    p[i] = {v, v, v};
  }
  return p;
}

Palette CleanUpPalette() {
  Palette p{};
  for (int i = 0; i < 256; ++i) {
    int v = i;
    if (i < 20) v = 0;
    else if (i < 40) v = 10;
    else if (i < 60) v = 40;
    else if (i < 80) v = 70;
    else if (i < 140) v = i;
    else if (i < 160) v = 160;
    else if (i < 200) v = 215;
    else if (i < 220) v = 240;
    else v = 255;
    const auto g = static_cast<uint8_t>(v);
    p[i] = {g, g, g};
  }
  return p;
}

ToneMapping HisteqMapping(const uint8_t* rgb, std::size_t pixelCount) {
  // Four interleaved histograms keep the counting loop free of the store
  // dependency a single table has on runs of equal pixels.
  uint32_t bins[4][256] = {};
  std::size_t i = 0;
  for (; i + 4 <= pixelCount; i += 4) {
    ++bins[0][rgb[i * 3]];
    ++bins[1][rgb[i * 3 + 3]];
    ++bins[2][rgb[i * 3 + 6]];
    ++bins[3][rgb[i * 3 + 9]];
  }
  for (; i < pixelCount; ++i) ++bins[0][rgb[i * 3]];

  double count[256];
  double total = 0;
  for (int v = 0; v < 256; ++v) {
    const bool skipped = v == 0 || v == 9;
    count[v] = skipped ? 0.0
                       : static_cast<double>(bins[0][v]) + bins[1][v] + bins[2][v] + bins[3][v];
    total += count[v];
  }

  ToneMapping mapping{};
  double sum = 0;
  for (int v = 0; v < 256; ++v) {
    sum += count[v];
    if (sum == 0) {
      mapping[v] = 0;
      continue;
    }
    const double m = sum / total * 256;
    mapping[v] = m > 255.0 ? 255 : static_cast<uint8_t>(m);
  }
  return mapping;
}

bool PaletteWouldChange(const uint8_t* greyMap, const uint8_t* rgb, std::size_t pixelCount,
                        const Palette& palette) {
  for (std::size_t i = 0; i < pixelCount; ++i) {
    const Rgb& c = palette[greyMap[i]];
    const uint8_t* p = rgb + i * 3;
    if (p[0] != c.red || p[1] != c.green || p[2] != c.blue) return true;
  }
  return false;
}

void ApplyPalette(const uint8_t* greyMap, uint8_t* rgb, std::size_t pixelCount,
                  const Palette& palette) {
  for (std::size_t i = 0; i < pixelCount; ++i) {
    const Rgb& c = palette[greyMap[i]];
    uint8_t* p = rgb + i * 3;
    p[0] = c.red;
    p[1] = c.green;
    p[2] = c.blue;
  }
}

bool MappingWouldChange(const uint8_t* rgb, std::size_t pixelCount, const ToneMapping& mapping) {
  for (std::size_t i = 0; i < pixelCount; ++i) {
    const uint8_t* p = rgb + i * 3;
    const uint8_t v = mapping[p[0]];
    if (p[0] != v || p[1] != v || p[2] != v) return true;
  }
  return false;
}

void ApplyMapping(uint8_t* rgb, std::size_t pixelCount, const ToneMapping& mapping) {
  for (std::size_t i = 0; i < pixelCount; ++i) {
    uint8_t* p = rgb + i * 3;
    const uint8_t v = mapping[p[0]];
    p[0] = v;
    p[1] = v;
    p[2] = v;
  }
}

}  // namespace picture
