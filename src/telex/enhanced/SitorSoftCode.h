#pragma once
// Soft decisions on the SITOR-B constant-ratio code. Every valid group has
// four mark (1) and three space (0) units: 35 code words, all of them in use
// (32 characters and the three service signals). A group is scored against
// a code word by correlation: the sum of its soft bits, each counted
// positive where the code word has a mark and negative where it has a
// space. Each character is sent twice (DX, and RX five slots later), so the
// character is the hypothesis that best fits both copies together: the same
// code word in both, or, while phasing, phasing signal 2 in DX with
// phasing signal 1 in RX.

#include <array>

inline constexpr int kSitorBits = 7;
inline constexpr int kSitorCodeWords = 35;

// Soft bits of one group, first received first, positive for mark.
using SoftGroup = std::array<float, kSitorBits>;

// The code words, first received bit most significant.
const std::array<unsigned char, kSitorCodeWords>& SitorCodeWords();

// Correlation of a group with every code word, held no lower than `floor`:
// a copy hit by a burst of interference may look like a strong wrong code
// word, and must not then outvote a clean other copy. The floor lies a
// fixed distance (in units of the noise level) below a perfect fit, the
// sum of the group's magnitudes: it is the score of "this copy was wiped
// out", which only a strong copy can fall below. Weak copies in noise are
// never held up, so plain soft combining decides them.
struct CodeScores {
  std::array<float, kSitorCodeWords> score{};
  float floor = 0;
  // Code word c's score with the soft bits taken as they are (polarity +1)
  // or inverted (-1); the floor is the same either way.
  float At(int c, int polarity) const {
    const float s = polarity > 0 ? score[c] : -score[c];
    return s > floor ? s : floor;
  }
};
void ScoreGroup(const SoftGroup& group, CodeScores& scores);

// The best and the runner-up hypotheses for a DX/RX pair, compared only
// between distinct outcomes (the service signals all mean "idle" here).
struct PairDecision {
  unsigned char code = 0;  // the winning code word (phasing pairs give 51)
  bool idle = false;       // phasing or idle signal
  float score = 0;         // its summed correlation
  float margin = 0;        // over the best hypothesis with another outcome
};
PairDecision DecidePair(const CodeScores& dx, const CodeScores& rx, int polarity);

// The summed correlation of the best hypothesis alone, with the soft bits
// taken as they are (polarity +1) or inverted (-1); for framing.
float BestPairScore(const CodeScores& dx, const CodeScores& rx, int polarity);
