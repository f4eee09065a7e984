#include "toolcli/CommandLine.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/cmdline/Conventions.h"
#include "common/cmdline/Parse.h"
#include "toolcli/CommonOptions.h"
#include "toolcli/HelpLayout.h"

namespace toolcli {

void ApplyConventions(CLI::App& app) {
  app.formatter(std::make_shared<HelpLayout>());
  cmdline::ApplyConventions(app, "show this text");
}

int ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                     std::ostream& errors) {
  const cmdline::Parsed parsed =
      cmdline::Parse(app, std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.outcome) {
    case cmdline::Outcome::HelpAsked:
      out << app.help();
      return kExitOk;
    case cmdline::Outcome::Mistake:
      errors << app.get_name() << ": " << parsed.error << " (see --help)\n";
      return kExitUsage;
    case cmdline::Outcome::Proceed:
      break;
  }
  return -1;
}

}  // namespace toolcli
