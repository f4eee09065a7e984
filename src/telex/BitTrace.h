#pragma once
// The bit trace in the "Tuning Scope" window during telex and NAVTEX: one
// trace step per 31 discriminator bytes, the lower tone drawn at y = 5 and
// the higher at y = 29, restarting every 640 steps on a fresh frame with a
// red reference line at the level `midpt`.

#include "common/Drawing.h"

struct TracePoint {
  int x = 0;
  int y = 0;
};

class CBitTrace {
 public:
  explicit CBitTrace(IDrawSurface& scope) : scope_(scope) {}

  // One discriminator byte.
  void Step(unsigned char b);
  // What the scope shows until the tones are found.
  void DrawInitialising();

  int scopecontrol = 0;
  unsigned long pixx = 0;
  TracePoint holdpt;
  TracePoint oldpt;
  unsigned int midpt = 40;  // 100 from the first decoder reset on

 private:
  void NewFrame();
  IDrawSurface& scope_;
};
