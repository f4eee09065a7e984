// sg-faxgen: a weather-fax broadcast of a picture, as a WAV recording.

#include <iostream>
#include <optional>

#include "faxgen/PictureLoader.h"
#include "siggen/FaxBroadcast.h"
#include "toolcli/CommandLine.h"
#include "toolcli/CommonOptions.h"
#include "toolcli/NumberOptions.h"

using toolcli::AddNumber;
using toolcli::AddSeconds;
using toolcli::Sign;

namespace {

const char* const kDescription =
    "Writes the weather-fax broadcast of a picture: start tone, phasing lines, the\n"
    "picture (one picture row per fax line, scanned left to right), stop tone and\n"
    "black. Tones follow the receiver's scale: black at centre - deviation, white at\n"
    "centre + deviation (1600 and 2400 Hz by default). The start tone alternates\n"
    "black and white at 300 Hz (index 576) or 675 Hz (index 288), the stop tone at\n"
    "450 Hz. Each phasing line is black with a white pulse over its first 5 %.";

}  // namespace

int main(int argc, char** argv) {
  const std::string program = "sg-faxgen";
  siggen::FaxParameters fax;
  toolcli::CommonOptions common;
  std::string picturePath;
  CLI::App app(kDescription, program);
  toolcli::ApplyConventions(app);
  app.add_option("PICTURE", picturePath, "picture file: binary PGM, or PNG, JPEG, BMP, GIF ...")
      ->type_name("")
      ->required();
  AddNumber(app, "--lpm", fax.linesPerMinute, "N",
            "lines per minute: 60, 90, 120 or 240 (default 120)", Sign::AboveZero);
  AddNumber(app, "--ioc", fax.indexOfCooperation, "N",
            "index of cooperation: 576 or 288 (default 576)", Sign::AboveZero);
  AddSeconds(app, "--start-seconds", fax.startSeconds, "length of the start tone (default 5)");
  AddSeconds(app, "--phasing-seconds", fax.phasingSeconds,
             "length of the phasing, rounded to whole lines (default 30)");
  AddSeconds(app, "--stop-seconds", fax.stopSeconds, "length of the stop tone (default 5)");
  AddSeconds(app, "--black-seconds", fax.blackSeconds, "black after the stop tone (default 10)");
  AddNumber(app, "--centre", fax.centreHz, "HZ", "centre frequency (default 2000)",
            Sign::AboveZero);
  AddNumber(app, "--deviation", fax.deviationHz, "HZ",
            "deviation from the centre to black and white (default 400)", Sign::AboveZero);
  AddNumber(app, "--phasing-pulse", fax.phasingPulseFraction, "FRACTION",
            "share of each phasing line that is white (default 0.05)", Sign::AboveZero);
  std::optional<double> receiverSkew;
  AddNumber(app, "--receiver-skew", receiverSkew, "N",
            "stretch the timing (not the tones) as a sound card whose clock is off would: "
            "N samples per pixel x 1e6 instead of the exact 8613281 (the USB demodulator's "
            "fast clock is 8672620)",
            Sign::AboveZero);
  common.Register(app);

  const int parsed = toolcli::ParseCommandLine(app, argc, argv, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  std::string error;
  if (!siggen::CheckFaxParameters(fax, error))
    return toolcli::Fail(program, error, toolcli::kExitUsage, std::cerr);
  if (receiverSkew) {
    common.render.timeStretch = siggen::StretchForPixelClock(*receiverSkew);
  }
  siggen::GreyImage picture;
  if (!LoadPicture(picturePath, picture, error))
    return toolcli::Fail(program, error, toolcli::kExitFailure, std::cerr);
  const siggen::FaxBroadcast broadcast(fax, std::move(picture));
  return toolcli::WriteRecording(program, broadcast, common, std::cout, std::cerr);
}
