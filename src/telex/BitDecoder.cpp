#include "telex/BitDecoder.h"

void CBitDecoder::Reset(double bitLength, bool invert) {
  ChangeCount = 0;
  Hyst = 100;
  LastBit = 0;
  Bitout = 0;
  LastBitOut = 0;
  BOutCount = 0;
  BaudCount = MinCount = bitLength;
  SetPolarity(invert);
  shstat = 0;
  hicount = 0;
  locount = 0;
}
