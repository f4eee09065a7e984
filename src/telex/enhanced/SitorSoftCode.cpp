/*
 * Scores a group of seven soft bits against the 35 code words and picks the outcome that best
 * explains a DX/RX pair. ScoreGroup fills one CodeScores per copy; DecidePair and BestPairScore
 * then add both copies' floored scores for the polarity asked. They all identify a code word by
 * its index in one shared table, built on first use and constant afterwards.
 */
#include "telex/enhanced/SitorSoftCode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "telex/SitorTables.h"

namespace {
// How far below a perfect fit a copy's scores are held, in units of the
// noise level the soft bits are scaled to.
constexpr float kErasureFloor = 8.0F;

struct CodeBook {
  std::array<unsigned char, kSitorCodeWords> codes{};
  std::array<std::array<float, kSitorBits>, kSitorCodeWords> signs{};
  int phasing2 = 0;  // indices of the phasing signals
  int phasing1 = 0;
};

CodeBook MakeCodeBook() {
  CodeBook book;
  int n = 0;
  for (unsigned code = 0; code < 128; ++code) {
    // Choosing 4 of 7 bits gives exactly 35 words, so n never runs past the arrays.
    if (std::popcount(code) != 4) continue;
    book.codes[n] = static_cast<unsigned char>(code);
    for (int i = 0; i < kSitorBits; ++i)
      book.signs[n][i] = ((code >> (kSitorBits - 1 - i)) & 1) ? 1.0F : -1.0F;
    if (code == sitor::kPhasing2) book.phasing2 = n;
    if (code == sitor::kPhasing1) book.phasing1 = n;
    ++n;
  }
  return book;
}

const CodeBook& Book() {
  static const CodeBook book = MakeCodeBook();
  return book;
}

bool IsIdle(unsigned char code) {
  return code == sitor::kPhasing2 || code == sitor::kRepetition || code == sitor::kPhasing1;
}
}  // namespace

const std::array<unsigned char, kSitorCodeWords>& SitorCodeWords() {
  return Book().codes;
}

void ScoreGroup(const SoftGroup& group, CodeScores& scores) {
  const CodeBook& book = Book();
  for (int c = 0; c < kSitorCodeWords; ++c) {
    float sum = 0;
    for (int i = 0; i < kSitorBits; ++i) sum += group[i] * book.signs[c][i];
    scores.score[c] = sum;
  }
  float magnitude = 0;
  for (float v : group) magnitude += std::fabs(v);
  // Seven bits of magnitude 2 give a floor of 14 - 8 = 6: a word wrong in four of them scores 14 -
  // 16 = -2 but counts as 6.
  scores.floor = magnitude - kErasureFloor;
}

PairDecision DecidePair(const CodeScores& dx, const CodeScores& rx, int polarity) {
  const CodeBook& book = Book();
  constexpr float kNone = -std::numeric_limits<float>::max();
  // The best idle hypothesis and the two best characters.
  float idle = dx.At(book.phasing2, polarity) + rx.At(book.phasing1, polarity);
  float first = kNone, second = kNone;
  int firstCode = 0;
  for (int c = 0; c < kSitorCodeWords; ++c) {
    const float s = dx.At(c, polarity) + rx.At(c, polarity);
    if (IsIdle(book.codes[c])) {
      idle = std::max(idle, s);
    } else if (s > first) {
      second = first;
      first = s;
      firstCode = c;
    } else if (s > second) {
      second = s;
    }
  }
  PairDecision d;
  if (idle >= first) {
    // Whichever idle signal won, the same code is reported; a tie with the best character also
    // lands here, with margin 0.
    d.code = sitor::kPhasing2;
    d.idle = true;
    d.score = idle;
    d.margin = idle - first;
  } else {
    d.code = book.codes[firstCode];
    d.score = first;
    d.margin = first - std::max(second, idle);
  }
  return d;
}

float BestPairScore(const CodeScores& dx, const CodeScores& rx, int polarity) {
  const CodeBook& book = Book();
  // The loop pairs only equal words, so the mixed phasing pair has to be the starting value.
  float best = dx.At(book.phasing2, polarity) + rx.At(book.phasing1, polarity);
  for (int c = 0; c < kSitorCodeWords; ++c)
    best = std::max(best, dx.At(c, polarity) + rx.At(c, polarity));
  return best;
}
