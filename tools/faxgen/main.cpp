// sg-faxgen: a weather-fax broadcast of a picture, as a WAV recording.

#include <iostream>
#include <optional>

#include "faxgen/PictureLoader.h"
#include "siggen/FaxBroadcast.h"
#include "toolcli/CommonOptions.h"

int main(int argc, char** argv) {
  const std::string program = "sg-faxgen";
  siggen::FaxParameters fax;
  toolcli::CommonOptions common;
  std::string picturePath;
  toolcli::ArgParser parser(
      program,
      "Writes the weather-fax broadcast of a picture: start tone, phasing lines, the\n"
      "picture (one picture row per fax line, scanned left to right), stop tone and\n"
      "black. Tones follow the receiver's scale: black at centre - deviation, white at\n"
      "centre + deviation (1600 and 2400 Hz by default). The start tone alternates\n"
      "black and white at 300 Hz (index 576) or 675 Hz (index 288), the stop tone at\n"
      "450 Hz. Each phasing line is black with a white pulse over its first 5 %.");
  parser.AddPositional("PICTURE", "picture file: binary PGM, or PNG, JPEG, BMP, GIF ...",
                       picturePath);
  parser.AddInt("lpm", "N", "lines per minute: 60, 90, 120 or 240 (default 120)",
                fax.linesPerMinute);
  parser.AddInt("ioc", "N", "index of cooperation: 576 or 288 (default 576)",
                fax.indexOfCooperation);
  parser.AddDouble("start-seconds", "S", "length of the start tone (default 5)", fax.startSeconds);
  parser.AddDouble("phasing-seconds", "S",
                   "length of the phasing, rounded to whole lines (default 30)",
                   fax.phasingSeconds);
  parser.AddDouble("stop-seconds", "S", "length of the stop tone (default 5)", fax.stopSeconds);
  parser.AddDouble("black-seconds", "S", "black after the stop tone (default 10)",
                   fax.blackSeconds);
  parser.AddDouble("centre", "HZ", "centre frequency (default 2000)", fax.centreHz);
  parser.AddDouble("deviation", "HZ",
                   "deviation from the centre to black and white "
                   "(default 400)",
                   fax.deviationHz);
  parser.AddDouble("phasing-pulse", "FRACTION",
                   "share of each phasing line that is white (default 0.05)",
                   fax.phasingPulseFraction);
  std::optional<double> receiverSkew;
  parser.AddOptionalDouble(
      "receiver-skew", "N",
      "stretch the timing (not the tones) as a sound card whose clock is off would: "
      "N samples per pixel x 1e6 instead of the exact 8613281 (the USB demodulator's "
      "fast clock is 8672620)",
      receiverSkew);
  common.Register(parser);

  const int parsed =
      toolcli::ParseCommandLine(program, parser, common, argc, argv, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  std::string error;
  if (!siggen::CheckFaxParameters(fax, error)) {
    std::cerr << program << ": " << error << "\n";
    return toolcli::kExitUsage;
  }
  if (receiverSkew) {
    common.render.timeStretch = siggen::StretchForPixelClock(*receiverSkew);
  }
  siggen::GreyImage picture;
  if (!LoadPicture(picturePath, picture, error)) {
    std::cerr << program << ": " << error << "\n";
    return toolcli::kExitFailure;
  }
  const siggen::FaxBroadcast broadcast(fax, std::move(picture));
  return toolcli::WriteRecording(program, broadcast, common, std::cout, std::cerr);
}
