#pragma once
// Nearest-neighbour scaling of RGB pictures, row range by row range, so a
// monitor window can redraw only the rows of a picture that changed.

#include <cstdint>

struct RowRange {
  int first = 0, last = 0;  // [first, last)
  bool Empty() const { return last <= first; }
};

// Output row j of a picture scaled from `height` to `scaledHeight` rows shows
// source row floor(j * height / scaledHeight). The output rows that show any
// of the source rows [firstChanged, lastChanged).
RowRange ScaledRowsShowing(int firstChanged, int lastChanged, int height, int scaledHeight);

// Writes output rows [rows.first, rows.last) of `source` (width x height RGB)
// scaled to scaledWidth x scaledHeight into `out`, which holds
// (rows.last - rows.first) * scaledWidth * 3 bytes.
void ScaleRowsNearest(const uint8_t* source, int width, int height, int scaledWidth,
                      int scaledHeight, RowRange rows, uint8_t* out);
