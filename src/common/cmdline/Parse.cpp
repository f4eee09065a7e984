#include "common/cmdline/Parse.h"

namespace cmdline {

Parsed Parse(CLI::App& app, const std::vector<std::string>& args) {
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {Outcome::HelpAsked, {}};
  } catch (const CLI::ParseError& e) {
    return {Outcome::Mistake, e.what()};
  }
  return {Outcome::Proceed, {}};
}

}  // namespace cmdline
