#pragma once
// Frames five-unit start-stop characters in the levels of matched mark and
// space detectors integrated over one bit. The decision value is
// |mark| - |space| with the threshold corrected for the levels each tone
// reaches when it is sent, tracked separately, so a selective fade of one
// tone moves the threshold with it instead of turning its bits over; a
// strong signal's threshold follows each character's own tone levels,
// since fading moves them within a second. A
// start bit is a fall of the decision value through zero: the detectors
// are then half way into it, so each bit ends a whole number of bits
// later, and the matched value at each bit's end is the bit. One crossing
// is a poor clock in noise, so the start is then placed by the best fit of
// the whole character around it: start bit space, each unit as clear as
// it can be (either way), stop element mark. Characters sent back to back
// follow each other at a steady period, learned from the framing; the next
// start is looked for there first (a flywheel), in a narrower window, and
// the crossing search takes over only when no start bit is found there.
// A start bit whose own value is not space was noise and is passed over
// (unless the flywheel expects it and it reads mark only weakly);
// the stop bit is only measured, as a sign of a real signal.

#include <array>
#include <cstdint>

struct FramedCharacter {
  unsigned char code = 0;  // first unit received as the most significant
  bool stopMark = false;   // the stop element reads mark
  // Mean magnitude of the seven decision values (start, five units, stop)
  // over the level the idle tone leaves in its detector: about 1 in noise.
  double contrast = 0;
  std::int64_t endSample = 0;  // where the stop element's first bit ends
  // It started one character period (6.8 to 8.2 bits) after the character
  // before: sent back to back, as a machine sends them at this rate.
  bool inRhythm = false;
};

class CStartStopFraming {
 public:
  // Starts afresh with bits `bitLength` samples long; the first sample
  // pushed is sample `firstSample`, and starts are looked for only from
  // sample `searchFrom` on (the detectors' window is full there).
  void Reset(double bitLength, std::int64_t firstSample, std::int64_t searchFrom);

  // The detector levels of one sample; true when a character has just been
  // framed, in Character().
  bool Push(float mark, float space) {
    mark_[now_ & kMask] = mark;
    space_[now_ & kMask] = space;
    ++now_;
    return framing_ ? Frame() : Search();
  }
  const FramedCharacter& Character() const { return character_; }
  std::int64_t Now() const { return now_; }

 private:
  static constexpr int kHistory = 8192;  // over 8 bits at 45 baud
  static constexpr int kMask = kHistory - 1;
  static constexpr int kUnits = 5;

  bool Search();
  bool Frame();
  // The start within the window that best fits a whole character.
  double BestStart() const;
  double Fit(double start) const;
  bool Passable(double startValue, double stopValue) const;
  void FollowPeriod();
  double Value(std::int64_t sample) const {
    return mark_[sample & kMask] - space_[sample & kMask] - threshold_;
  }
  std::int64_t BitEnd(int bit) const;
  void Learn(std::int64_t sample, bool mark);
  void FollowFade();

  std::array<float, kHistory> mark_{}, space_{};
  std::int64_t now_ = 0;
  std::int64_t scan_ = 0;  // next sample looked at for a start
  bool framing_ = false;
  double start_ = 0;       // sample at which the start bit began
  std::int64_t crossing_ = 0;
  double centre_ = 0;      // the start expected, and the window around it
  double halfWindow_ = 0;
  bool flywheel_ = false;  // the expectation comes from the character period
  double period_ = 0;      // between starts of characters sent back to back
  double lastStart_ = 0;
  bool lastCredible_ = false;
  double bitLength_ = 441;
  double markLevel_ = 0, spaceLevel_ = 0, idleLevel_ = 0;
  double threshold_ = 0;
  int learned_ = 0;
  FramedCharacter character_;
};
