#include "toolcli/CommandLine.h"

#include <memory>
#include <ostream>

#include "toolcli/CommonOptions.h"
#include "toolcli/HelpLayout.h"

namespace toolcli {

void ApplyConventions(CLI::App& app) {
  app.formatter(std::make_shared<HelpLayout>());
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.option_defaults()->disable_flag_override();
  // Handled as soon as it is read, before any value is checked: the usual
  // way to ask is to add --help to a line that does not work yet.
  app.set_help_flag();
  app.add_flag_callback("-h,--help", [] { throw CLI::CallForHelp(); }, "show this text")
      ->trigger_on_parse();
}

int ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                     std::ostream& errors) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    errors << app.get_name() << ": " << error.what() << " (see --help)\n";
    return kExitUsage;
  }
  return -1;
}

}  // namespace toolcli
