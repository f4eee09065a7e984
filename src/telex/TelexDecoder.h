#pragma once
// The radio telex decoder: asynchronous five-bit start-stop characters
// (ITA2) from the discriminator stream. The bit length is estimated from the
// signal itself; each character is framed by its start bit and its five data
// bits are sampled in their middles. Stop bits are not examined.

#include <array>

#include "telex/BaudotTable.h"
#include "telex/BitDecoder.h"
#include "telex/BitTrace.h"
#include "telex/TelexText.h"

class CTelexDecoder {
 public:
  CTelexDecoder(CBitDecoder& bits, CBitTrace& trace, CTelexText& text);

  // A block of discriminator bytes: traced, then decoded from their
  // complement (215 for the lower tone, 23 for the higher).
  void Telex(const unsigned char* block, int length);
  // One discriminator value: above 100 is the lower tone.
  void ProcessRTTY(unsigned char sample);

  // The framing state a decoder reset starts from.
  void ResetFraming();

  // "Shift Down Now": toggles letters and figures case.
  void OnUnshiftNow();
  // "Unshift on Space".
  void OnUnshiftOnSpace() { fShiftOnSpace = !fShiftOnSpace; }
  // "Invert": exchanges mark and space at once.
  void OnInvert();

  bool fShiftOnSpace = false;
  bool fTTYInvert = true;

  int StartBit = 0;  // 1 while a character is being framed
  int StartCount = 0;
  int BitCount = 0;
  int BitNum = 0;
  std::array<int, 5> B{};

  const BaudotTable bdotlo;

 private:
  void FollowRuns();
  void SampleDataBit();
  void AssembleCharacter();
  void printchar();

  CBitDecoder& bits_;
  CBitTrace& trace_;
  CTelexText& text_;
};
