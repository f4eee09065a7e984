/*
 * Prints how the bit-length estimate and the amount of text grow over 600 alternating telex
 * characters, and asserts nothing.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "TelexTestSupport.h"
TEST(Probe, Settle) {
  auto rig = MakeRig();
  rig->receiver.StartTelex();
  rig->receiver.DecoderReset();
  ByteStream s;
  s.Hold(kHigherToneByte, 1000);
  const std::uint8_t preamble[] = {10, 21};
  for (int i = 0; i < 600; ++i) AppendTelexCharacter(s, preamble[i % 2], 441);
  for (std::size_t i = 0; i < s.bytes.size(); i += 22050) {
    int n = std::min<std::size_t>(22050, s.bytes.size() - i);
    rig->receiver.Telex(s.bytes.data() + i, n);
    // The time printed is the start of the block, while the values are those after it.
    std::printf("t=%zu s MinCount=%.2f text=%zu\n", i / 22050, rig->receiver.bits.MinCount, rig->text().size());
  }
  std::printf("%s\n", rig->text().c_str());
}
