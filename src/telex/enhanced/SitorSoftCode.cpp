#include "telex/enhanced/SitorSoftCode.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "telex/SitorTables.h"

namespace {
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
    scores[c] = sum;
  }
}

PairDecision DecidePair(const CodeScores& dx, const CodeScores& rx) {
  const CodeBook& book = Book();
  constexpr float kNone = -std::numeric_limits<float>::max();
  // The best idle hypothesis and the two best characters.
  float idle = dx[book.phasing2] + rx[book.phasing1];
  float first = kNone, second = kNone;
  int firstCode = 0;
  for (int c = 0; c < kSitorCodeWords; ++c) {
    const float s = dx[c] + rx[c];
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
  const float p = static_cast<float>(polarity);
  float best = p * (dx[book.phasing2] + rx[book.phasing1]);
  for (int c = 0; c < kSitorCodeWords; ++c) best = std::max(best, p * (dx[c] + rx[c]));
  return best;
}
