#include "telex/BitTrace.h"

namespace {
constexpr Rgb kTraceGreen{0, 255, 0};
constexpr Rgb kReferenceRed{255, 0, 0};
constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 35;
constexpr unsigned long kStepsPerFrame = 640;
}  // namespace

void CBitTrace::Step(unsigned char b) {
  scopecontrol += 1;
  if (scopecontrol > 30) {
    scopecontrol = 0;
    if (pixx != 0) {
      oldpt = {static_cast<int>(pixx / 2), b / 8};
      scope_.SetPen(kTraceGreen);
      scope_.Line(holdpt.x, holdpt.y, oldpt.x, oldpt.y);
      holdpt = oldpt;
    } else {
      NewFrame();
    }
    pixx += 1;
  }
  if (pixx > kStepsPerFrame) pixx = 0;
}

void CBitTrace::NewFrame() {
  holdpt = {0, 0};
  scope_.DefaultPenAndBrush();
  scope_.Rectangle(0, 0, kFrameWidth, kFrameHeight);
  const int y = static_cast<int>((255 - midpt) / 8);
  scope_.SetPen(kReferenceRed);
  scope_.Line(0, y, kFrameWidth, y);
}

void CBitTrace::DrawInitialising() {
  scope_.DefaultPenAndBrush();
  scope_.Rectangle(0, 0, kFrameWidth, kFrameHeight);
  scope_.Text("Initialising Communications", 5, 5);
}
