// Any bytes as a PGM picture for the fax generator (siggen::ReadPgm, which
// sg-faxgen uses for P5 files). What must hold:
// - a picture read has the size its header gives and one byte a pixel;
// - written again (WritePgm) it reads back identical;
// - a refusal says why;
// - reading never asks for more memory than the file's bytes could fill
//   (libFuzzer's malloc limit catches that).

#include <cstddef>
#include <cstdint>
#include <string>

#include "siggen/GreyImage.h"
#include "siggen/Pgm.h"
#include "support/FuzzFile.h"
#include "support/Require.h"
#include "support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFile input(data, size);
  siggen::GreyImage image;
  std::string error;
  if (!siggen::ReadPgm(input.Path(), image, error)) {
    Require(!error.empty(), "a refusal says why");
    return 0;
  }
  Require(image.IsConsistent() && image.width > 0 && image.height > 0,
          "one byte a pixel of the header's size");
  Require(image.pixels.size() < size, "the pixels come from the file, after its header");
  const std::string copy = ScratchFolder() + "/copy.pgm";
  Require(siggen::WritePgm(copy, image, error), "a picture read can be written");
  siggen::GreyImage again;
  Require(siggen::ReadPgm(copy, again, error), "a picture written reads back");
  Require(
      again.width == image.width && again.height == image.height && again.pixels == image.pixels,
      "a picture reads back identical");
  return 0;
}
