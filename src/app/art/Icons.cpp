#include "app/art/Icons.h"

#include <cmath>

#include "app/art/PixelCanvas.h"

namespace {

constexpr Rgba kInk{40, 52, 66, 255};
constexpr Rgba kPaper{250, 250, 242, 255};
constexpr Rgba kBlue{47, 111, 181, 255};
constexpr Rgba kSky{120, 170, 225, 255};
constexpr Rgba kGreen{46, 158, 79, 255};
constexpr Rgba kRed{200, 50, 45, 255};
constexpr Rgba kAmber{232, 163, 23, 255};
constexpr Rgba kGrey{150, 156, 164, 255};
constexpr Rgba kDarkGrey{90, 96, 104, 255};
constexpr Rgba kYellow{250, 210, 60, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kScreen{22, 40, 30, 255};
constexpr Rgba kTrace{90, 230, 120, 255};

// An outlined sheet of paper.
void Page(PixelCanvas& c, float x, float y, float w, float h) {
  c.FillRect(x, y, w, h, kInk);
  c.FillRect(x + 1.2f, y + 1.2f, w - 2.4f, h - 2.4f, kPaper);
}

// Fax lines across a page.
void FaxLines(PixelCanvas& c, float x, float y, float w, int count, float step) {
  for (int i = 0; i < count; ++i) c.FillRect(x, y + static_cast<float>(i) * step, w, 1.2f, kGrey);
}

// A stroke ending in an arrow head at (x2, y2).
void Arrow(PixelCanvas& c, float x1, float y1, float x2, float y2, float width, Rgba colour) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float len = std::sqrt(dx * dx + dy * dy);
  const float ux = dx / len, uy = dy / len;
  const float head = width * 2.2f;
  const float bx = x2 - ux * head, by = y2 - uy * head;
  c.Line(x1, y1, bx, by, width, colour);
  c.FillPolygon({{x2 + ux * 0.6f, y2 + uy * 0.6f},
                 {bx - uy * head * 0.8f, by + ux * head * 0.8f},
                 {bx + uy * head * 0.8f, by - ux * head * 0.8f}},
                colour);
}

// A rounded label with white capitals.
void Badge(PixelCanvas& c, const char* text, Rgba colour) {
  c.FillRect(2, 6, 20, 12, kInk);
  c.FillRect(3, 7, 18, 10, colour);
  const float w = PixelCanvas::TextWidth(text, 1.0f);
  c.Text(text, 12.0f - w / 2.0f, 8.5f, 1.0f, kWhite);
}

// A circular arrow with its head at the top: pointing right (clockwise) or
// left (counter-clockwise).
void TurnArrow(PixelCanvas& c, bool clockwise, Rgba colour) {
  const float cx = 12, cy = 13, r = 7;
  if (clockwise)
    c.Arc(cx, cy, r, 2.6f, 30.0f, 270.0f, colour);
  else
    c.Arc(cx, cy, r, 2.6f, 270.0f, 510.0f, colour);
  const float dir = clockwise ? 1.0f : -1.0f;
  const float tx = cx, ty = cy - r;  // the top of the circle
  c.FillPolygon({{tx + dir * 4.2f, ty}, {tx - dir * 0.6f, ty - 3.6f}, {tx - dir * 0.6f, ty + 3.6f}},
                colour);
}

void Magnifier(PixelCanvas& c) {
  c.Line(14.5f, 14.5f, 21, 21, 3.2f, kDarkGrey);
  c.FillCircle(10, 10, 7.2f, kInk);
  c.FillCircle(10, 10, 5.6f, kSky);
  c.FillCircle(8.2f, 8.2f, 1.6f, kWhite);
}

void Clock(PixelCanvas& c, float cx, float cy, float r) {
  c.FillCircle(cx, cy, r, kInk);
  c.FillCircle(cx, cy, r - 1.3f, kPaper);
  c.Line(cx, cy, cx, cy - r + 3, 1.4f, kInk);
  c.Line(cx, cy, cx + r - 4, cy + 1.5f, 1.4f, kInk);
}

void Skew(PixelCanvas& c, bool left) {
  // The page leans, and the arrow points, the way the skew moves.
  const float s = left ? -1.0f : 1.0f;
  c.FillPolygon(
      {{12 - 6 + 3 * s, 4}, {12 + 6 + 3 * s, 4}, {12 + 6 - 3 * s, 20}, {12 - 6 - 3 * s, 20}}, kInk);
  c.FillPolygon({{12 - 4.6f + 3 * s, 5.3f},
                 {12 + 4.6f + 3 * s, 5.3f},
                 {12 + 4.6f - 3 * s, 18.7f},
                 {12 - 4.6f - 3 * s, 18.7f}},
                kPaper);
  Arrow(c, 12 - 5 * s, 12, 12 + 6 * s, 12, 1.8f, kBlue);
}

void BandShape(PixelCanvas& c, float halfWidth) {
  c.FillRect(2, 20, 20, 1.4f, kInk);
  std::vector<Pt> curve;
  for (int i = 0; i <= 40; ++i) {
    const float x = 2.0f + 20.0f * static_cast<float>(i) / 40.0f;
    const float d = (x - 12.0f) / halfWidth;
    curve.push_back({x, 19.5f - 14.0f * std::exp(-d * d)});
  }
  c.Polyline(curve, 1.8f, kBlue);
}

void Smiley(PixelCanvas& c) {
  c.FillCircle(12, 12, 10, kInk);
  c.FillCircle(12, 12, 8.7f, kYellow);
  c.FillCircle(8.8f, 9.5f, 1.4f, kInk);
  c.FillCircle(15.2f, 9.5f, 1.4f, kInk);
  c.Arc(12, 12.5f, 5, 1.6f, 20, 160, kInk);
}

// The program's emblem: a storm glass flask with crystals over a sea line.
void Emblem(PixelCanvas& c) {
  c.FillCircle(12, 12, 11.5f, kBlue);
  c.FillRect(9.5f, 2.5f, 5, 3, kInk);
  c.FillRect(10.5f, 3.5f, 3, 3, kSky);
  c.FillPolygon({{10, 6}, {14, 6}, {18, 17}, {16.5f, 20}, {7.5f, 20}, {6, 17}}, kInk);
  c.FillPolygon(
      {{10.8f, 7}, {13.2f, 7}, {16.8f, 16.8f}, {15.6f, 18.8f}, {8.4f, 18.8f}, {7.2f, 16.8f}},
      kPaper);
  c.FillPolygon({{9, 18.6f}, {12, 13}, {15, 18.6f}}, kSky);
  c.Line(12, 13.5f, 12, 9, 0.9f, kGrey);
  c.Line(12, 11, 10.6f, 9.6f, 0.8f, kGrey);
  c.Line(12, 11, 13.4f, 9.6f, 0.8f, kGrey);
}

void DrawTool(Art art, PixelCanvas& c) {
  switch (art) {
    case Art::Open:
      c.FillPolygon({{2, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 19}, {2, 19}}, kInk);
      c.FillRect(3.2f, 9.2f, 16.6f, 8.6f, kAmber);
      c.FillPolygon({{5, 11}, {23, 11}, {20, 19}, {2, 19}}, kInk);
      c.FillPolygon({{6, 12.2f}, {21.3f, 12.2f}, {19.1f, 17.8f}, {3.7f, 17.8f}}, kYellow);
      break;
    case Art::SaveAs:
      c.FillRect(3, 3, 18, 18, kInk);
      c.FillRect(4.3f, 4.3f, 15.4f, 15.4f, kBlue);
      c.FillRect(7, 4.3f, 10, 6, kPaper);
      c.FillRect(13.5f, 5.3f, 2, 4, kInk);
      c.FillRect(6.5f, 13, 11, 6.7f, kSky);
      break;
    case Art::Copy:
      Page(c, 3, 2, 12, 15);
      FaxLines(c, 5, 6, 8, 3, 3);
      Page(c, 9, 7, 12, 15);
      FaxLines(c, 11, 11, 8, 3, 3);
      break;
    case Art::Undo:
      c.Arc(13, 13, 6.5f, 2.6f, 200, 450, kBlue);
      c.FillPolygon({{2.5f, 11}, {11, 11}, {6.5f, 4.5f}}, kBlue);
      break;
    case Art::Print:
      Page(c, 6, 2, 12, 9);
      c.FillRect(2, 9, 20, 9, kInk);
      c.FillRect(3.3f, 10.3f, 17.4f, 6.4f, kGrey);
      c.FillCircle(17.5f, 12.5f, 1, kGreen);
      Page(c, 6, 15, 12, 7);
      FaxLines(c, 8, 18, 8, 2, 2);
      break;
    case Art::ReceiveFax:
      Page(c, 4, 3, 16, 19);
      FaxLines(c, 6.5f, 6, 11, 4, 2.4f);
      Arrow(c, 12, 9, 12, 20, 2.4f, kGreen);
      break;
    case Art::Navtex:
      Badge(c, "NAV", kBlue);
      break;
    case Art::Telex:
      Badge(c, "TLX", kGreen);
      break;
    case Art::Stop:
      c.FillPolygon({{8, 2}, {16, 2}, {22, 8}, {22, 16}, {16, 22}, {8, 22}, {2, 16}, {2, 8}}, kInk);
      c.FillPolygon({{8.5f, 3.3f},
                     {15.5f, 3.3f},
                     {20.7f, 8.5f},
                     {20.7f, 15.5f},
                     {15.5f, 20.7f},
                     {8.5f, 20.7f},
                     {3.3f, 15.5f},
                     {3.3f, 8.5f}},
                    kRed);
      c.FillRect(8, 8, 8, 8, kWhite);
      break;
    case Art::SkewLeft:
      Skew(c, true);
      break;
    case Art::SkewRight:
      Skew(c, false);
      break;
    case Art::Filter:
      c.FillPolygon({{2, 3}, {22, 3}, {14, 12}, {14, 21}, {10, 19}, {10, 12}}, kInk);
      c.FillPolygon(
          {{5, 4.3f}, {19, 4.3f}, {12.8f, 11.5f}, {12.8f, 19}, {11.2f, 18.2f}, {11.2f, 11.5f}},
          kSky);
      break;
    case Art::Narrow:
      BandShape(c, 2.2f);
      break;
    case Art::Wide:
      BandShape(c, 5.5f);
      break;
    case Art::Status:
      c.FillCircle(12, 12, 10, kInk);
      c.FillCircle(12, 12, 8.7f, kBlue);
      c.FillCircle(12, 7, 1.6f, kWhite);
      c.FillRect(10.8f, 10, 2.4f, 8, kWhite);
      break;
    case Art::TuningScope:
      c.FillRect(2, 4, 20, 16, kInk);
      c.FillRect(3.3f, 5.3f, 17.4f, 13.4f, kScreen);
      {
        std::vector<Pt> wave;
        for (int i = 0; i <= 34; ++i) {
          const float x = 4.0f + 16.0f * static_cast<float>(i) / 34.0f;
          wave.push_back({x, 12.0f - 4.5f * std::sin((x - 4.0f) * 0.8f)});
        }
        c.Polyline(wave, 1.4f, kTrace);
      }
      break;
    case Art::Toolbox:
      c.FillRect(2, 9, 20, 12, kInk);
      c.FillRect(3.3f, 10.3f, 17.4f, 9.4f, kRed);
      c.FrameRect(8, 5, 8, 5.5f, 1.6f, kInk);
      c.FillRect(2, 13, 20, 1.4f, kInk);
      c.FillRect(10.5f, 12, 3, 3.5f, kAmber);
      break;
    case Art::AutoStart:
      c.FillPolygon({{5, 3}, {21, 12}, {5, 21}}, kInk);
      c.FillPolygon({{6.4f, 5.4f}, {18.2f, 12}, {6.4f, 18.6f}}, kGreen);
      c.Text("A", 7.5f, 8.5f, 1.0f, kWhite);
      break;
    case Art::AutoContinuous:
      c.Arc(12, 12, 7.5f, 2.6f, 200, 340, kGreen);
      c.Arc(12, 12, 7.5f, 2.6f, 20, 160, kGreen);
      c.FillPolygon({{17, 6}, {23, 8}, {17.5f, 12}}, kGreen);
      c.FillPolygon({{7, 18}, {1, 16}, {6.5f, 12}}, kGreen);
      break;
    case Art::AutoSchedule:
      Clock(c, 12, 12, 10);
      break;
    case Art::HelpAbout:
      c.FillCircle(12, 12, 10, kInk);
      c.FillCircle(12, 12, 8.7f, kBlue);
      c.Text("?", 8.4f, 6.5f, 1.5f, kWhite);
      break;
    case Art::RotateRight:
      TurnArrow(c, true, kBlue);
      break;
    case Art::RotateLeft:
      TurnArrow(c, false, kBlue);
      break;
    case Art::Flip:
      Arrow(c, 12, 12, 12, 2, 2.4f, kBlue);
      Arrow(c, 12, 12, 12, 22, 2.4f, kBlue);
      c.FillRect(3, 11.3f, 18, 1.4f, kInk);
      break;
    case Art::DefineLeft:
      c.FillRect(3, 2, 2.4f, 20, kRed);
      Page(c, 8, 4, 13, 16);
      Arrow(c, 18, 12, 6.5f, 12, 2.2f, kBlue);
      break;
    case Art::TrimEnd:
      Page(c, 5, 2, 14, 20);
      FaxLines(c, 7.5f, 5, 9, 3, 2.5f);
      for (float x = 2; x < 22; x += 4) c.FillRect(x, 14.5f, 2.5f, 1.6f, kRed);
      c.FillRect(6.2f, 16.2f, 11.6f, 4.6f, kGrey);
      break;
    case Art::FixBreak:
      c.FillRect(2, 3, 14, 8, kInk);
      c.FillRect(3.2f, 4.2f, 11.6f, 5.6f, kPaper);
      c.FillRect(8, 13, 14, 8, kInk);
      c.FillRect(9.2f, 14.2f, 11.6f, 5.6f, kPaper);
      Arrow(c, 4, 12, 11, 12, 1.6f, kRed);
      break;
    case Art::TrimEdges:
      c.FillRect(5, 2, 2.2f, 17, kInk);
      c.FillRect(5, 16.8f, 17, 2.2f, kInk);
      c.FillRect(16.8f, 5, 2.2f, 17, kInk);
      c.FillRect(2, 5, 17, 2.2f, kInk);
      c.FillRect(7.2f, 7.2f, 9.6f, 9.6f, kSky);
      break;
    case Art::NormalView:
      c.FillRect(2, 4, 20, 16, kInk);
      c.FillRect(3.2f, 5.2f, 17.6f, 13.6f, kPaper);
      c.Text("1:1", 12.0f - PixelCanvas::TextWidth("1:1", 1.0f) / 2.0f, 8.5f, 1.0f, kInk);
      break;
    case Art::ZoomIn:
      Magnifier(c);
      c.FillRect(6.5f, 9.2f, 7, 1.6f, kInk);
      c.FillRect(9.2f, 6.5f, 1.6f, 7, kInk);
      break;
    case Art::ZoomOut:
      Magnifier(c);
      c.FillRect(6.5f, 9.2f, 7, 1.6f, kInk);
      break;
    case Art::Colour:
      c.FillCircle(12, 8, 6, Rgba{220, 40, 40, 255});
      c.FillCircle(8, 15, 6, Rgba{40, 180, 60, 255});
      c.FillCircle(16, 15, 6, Rgba{40, 90, 220, 255});
      break;
    case Art::CleanUp:
      c.FillPolygon({{12, 2}, {14, 10}, {22, 12}, {14, 14}, {12, 22}, {10, 14}, {2, 12}, {10, 10}},
                    kAmber);
      c.FillPolygon({{19, 2}, {20, 5}, {23, 6}, {20, 7}, {19, 10}, {18, 7}, {15, 6}, {18, 5}},
                    kYellow);
      break;
    case Art::Smile:
      Smiley(c);
      break;
    case Art::UnshiftNow:
      Arrow(c, 12, 2, 12, 17, 3.0f, kBlue);
      c.FillRect(4, 19.5f, 16, 2, kInk);
      break;
    case Art::UnshiftOnSpace:
      Arrow(c, 12, 2, 12, 12, 2.4f, kBlue);
      c.FillRect(2, 15, 20, 6, kInk);
      c.FillRect(3.2f, 16.2f, 17.6f, 3.6f, kPaper);
      break;
    case Art::Invert:
      c.FillCircle(12, 12, 10, kInk);
      c.FillCircle(12, 12, 8.7f, kPaper);
      c.Arc(12, 12, 4.35f, 8.7f, 270, 450, kInk);
      break;
    case Art::AppIcon:
      Emblem(c);
      break;
    case Art::ChildIcon:
      Page(c, 4, 2, 16, 20);
      FaxLines(c, 6.5f, 5, 11, 6, 2.5f);
      c.FillCircle(15, 16, 3, kBlue);
      break;
    case Art::Count:
      break;
  }
}

}  // namespace

void DrawArt(Art art, PixelCanvas& canvas) {
  DrawTool(art, canvas);
}

std::vector<uint8_t> RenderArt(Art art, int size) {
  PixelCanvas canvas(size, size, 4);
  canvas.SetScale(static_cast<float>(size) / 24.0f);
  DrawArt(art, canvas);
  return canvas.Rgba8();
}

std::vector<uint8_t> RenderSplash() {
  PixelCanvas c(kSplashWidth, kSplashHeight, 2);
  // Night sky over the sea, in bands.
  for (int band = 0; band < 30; ++band) {
    const auto t = static_cast<float>(band) / 29.0f;
    const Rgba sky{static_cast<uint8_t>(14 + 30 * t), static_cast<uint8_t>(28 + 60 * t),
                   static_cast<uint8_t>(60 + 90 * t), 255};
    c.FillRect(0, static_cast<float>(band) * 7.0f, kSplashWidth, 7.0f, sky);
  }
  c.FillRect(0, 210, kSplashWidth, 90, Rgba{12, 36, 64, 255});
  // Isobars of a low over the sea.
  for (int i = 0; i < 4; ++i)
    c.Ring(400, 200, 15.0f + 17.0f * static_cast<float>(i), 1.6f, Rgba{200, 220, 240, 110});
  c.Text("L", 396, 193, 2.0f, Rgba{255, 255, 255, 220});
  // Waves.
  for (int row = 0; row < 4; ++row) {
    std::vector<Pt> wave;
    for (int x = 0; x <= kSplashWidth; x += 4) {
      const auto fx = static_cast<float>(x);
      wave.push_back({fx, 228.0f + 18.0f * static_cast<float>(row) +
                              3.0f * std::sin(fx * 0.05f + static_cast<float>(row))});
    }
    c.Polyline(wave, 1.5f, Rgba{90, 150, 200, 160});
  }
  // The emblem, large.
  c.SetOrigin(20, 60);
  c.SetScale(6.0f);
  Emblem(c);
  c.SetScale(1.0f);
  c.SetOrigin(0, 0);
  c.Text("STORMGLASS", 170, 60, 4.0f, kWhite);
  c.Text("WEATHER FAX IMAGING SYSTEM", 172, 110, 1.6f, Rgba{200, 220, 240, 255});
  c.Text("USB 9.04C", 172, 135, 1.6f, Rgba{232, 163, 23, 255});
  // Opaque result: the JPEG has no alpha.
  std::vector<uint8_t> rgba = c.Rgba8();
  std::vector<uint8_t> rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  return rgb;
}

std::vector<uint8_t> GreyRamp(int width, int height) {
  std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < 3; ++k)
        rgb[(static_cast<std::size_t>(y) * width + x) * 3 + k] = static_cast<uint8_t>(x);
  return rgb;
}
