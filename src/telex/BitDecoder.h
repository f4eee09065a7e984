#pragma once
// The bit layer under both character decoders. A tone decision becomes a raw
// bit through the polarity (`HighFreq`, `LowFreq`); the glitch filter lets a
// new value through to `Bitout` only once it has lasted more than `Hyst`
// samples; the run lengths of `Bitout` feed the bit-length estimate; and
// `mark()`/`space()` shift received bits into the code being assembled.
// The telex and NAVTEX decoders share one instance, as they share one
// decoder reset.

class CBitDecoder {
 public:
  // "Invert" set: the higher tone is mark (1), the lower tone space (0).
  void SetPolarity(bool invert) {
    HighFreq = invert ? 0 : 1;
    LowFreq = invert ? 1 : 0;
  }

  // A run of Hyst samples or fewer never reaches Bitout: the new value is
  // taken on its (Hyst + 1)th consecutive sample.
  void Filter(int rawBit) {
    if (rawBit == LastBit) {
      if (ChangeCount == Hyst) Bitout = rawBit;
      ChangeCount += 1;
    } else {
      ChangeCount = 1;
    }
    LastBit = rawBit;
  }

  void BeginGroup() {
    telchar = 0;
    hicount = 0;
    locount = 0;
  }
  void mark() {
    telchar = static_cast<unsigned char>((telchar << 1) | 1);
    hicount += 1;
  }
  void space() {
    telchar = static_cast<unsigned char>(telchar << 1);
    locount += 1;
  }
  // A SITOR group is valid with exactly four 1 bits and three 0 bits.
  bool GroupValid() const { return hicount == 4 && locount == 3; }

  // The filter and estimator state a decoder reset starts from.
  void Reset(double bitLength, bool invert);

  int HighFreq = 0;
  int LowFreq = 1;
  int LastBit = 0;
  double ChangeCount = 0;
  double Hyst = 100;
  int Bitout = 0;
  int LastBitOut = 0;
  double BOutCount = 0;
  double MinCount = 300;
  double BaudCount = 300;

  unsigned char telchar = 0;
  int hicount = 0;
  int locount = 0;
  unsigned char shstat = 0;  // 0 letters case, 1 figures case
};
