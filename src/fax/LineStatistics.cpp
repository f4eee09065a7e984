/*
 * Counts the swings and the even pairs of one line; values from 80 to 140 never switch the bright
 * state.
 */
#include "fax/LineStatistics.h"

LineStatistics MeasureLine(const unsigned int* line, int count, unsigned int& lastct,
                           bool& ishigh) {
  LineStatistics s;
  unsigned int prev2 = 0;
  for (int pos = 0; pos < count; ++pos) {
    const unsigned int p = line[pos];
    // prev2 lets an edge pass through one middle value: 60, 110, 150 still counts as upward.
    if (p > 140 && (lastct < 80 || prev2 < 80) && !ishigh) {
      ++s.upward;
      ishigh = true;
    } else if (p < 80 && (lastct > 140 || prev2 > 140) && ishigh) {
      ++s.downward;
      ishigh = false;
    }
    if (p > 180 && lastct > 180) ++s.brightPairs;
    if (p <= 69 && lastct <= 49) ++s.darkPairs;
    prev2 = lastct;
    lastct = p;
  }
  return s;
}
