#pragma once
// The program's drawings: one per tool, the window icons, the About picture
// and the splash picture. Each is drawn on a design grid (24 units for tools)
// and can be rendered at any size.

#include <cstdint>
#include <vector>

class PixelCanvas;

enum class Art {
  // main toolbar
  Open,
  SaveAs,
  Copy,
  Undo,
  Print,
  ReceiveFax,
  Navtex,
  Telex,
  Stop,
  SkewLeft,
  SkewRight,
  Filter,
  Narrow,
  Wide,
  Status,
  TuningScope,
  Toolbox,
  AutoStart,
  AutoContinuous,
  AutoSchedule,
  HelpAbout,
  // toolbox picture tools
  RotateRight,
  RotateLeft,
  Flip,
  DefineLeft,
  TrimEnd,
  FixBreak,
  TrimEdges,
  NormalView,
  ZoomIn,
  ZoomOut,
  Colour,
  CleanUp,
  Smile,
  // telex tool strip
  UnshiftNow,
  UnshiftOnSpace,
  Invert,
  // windows
  AppIcon,
  ChildIcon,
  Count
};

// Draws `art` on its 24-unit design grid (the canvas's scale maps units to
// pixels).
void DrawArt(Art art, PixelCanvas& canvas);

// `art` as size x size pixels of red, green, blue, alpha.
std::vector<uint8_t> RenderArt(Art art, int size);

// The splash picture, width x height pixels, opaque.
inline constexpr int kSplashWidth = 480;
inline constexpr int kSplashHeight = 300;
std::vector<uint8_t> RenderSplash();

// The 256 x 17 grey ramp of the toolbox's palette strip (column x has red =
// green = blue = x), as red, green, blue bytes.
std::vector<uint8_t> GreyRamp(int width = 256, int height = 17);
