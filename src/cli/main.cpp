// corvo-decode: the receiver's decoders on a recording, without a window.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Decode.h"
#include "cli/Options.h"

int main(int argc, char** argv) {
  // Weekday and month names in file names follow the user's locale, as in
  // the receiver; numbers stay in the C locale.
  std::setlocale(LC_TIME, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "corvo-decode: %s\n\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  return RunDecode(*options);
}
