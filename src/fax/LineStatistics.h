#pragma once
// Statistics of one stored line that tell phasing lines and start tones from
// picture: transitions between dark and bright (with hysteresis carried from
// line to line) and runs of bright and of dark pairs.

struct LineStatistics {
  int upward = 0;
  int downward = 0;
  int brightPairs = 0;
  int darkPairs = 0;
};

// Walks brightness values line[0 ... count-1]. `lastct` (the previous value)
// and `ishigh` (inside a bright stretch) carry over from the previous line.
LineStatistics MeasureLine(const unsigned int* line, int count, unsigned int& lastct, bool& ishigh);
