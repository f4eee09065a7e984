#include "common/cmdline/Conventions.h"

namespace cmdline {

CLI::Option* AddHelpFlag(CLI::App& app, const std::string& description) {
  app.set_help_flag();
  return app.add_flag_callback("-h,--help", [] { throw CLI::CallForHelp(); }, description)
      ->trigger_on_parse();
}

CLI::Option* ApplyConventions(CLI::App& app, const std::string& helpDescription) {
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.option_defaults()->disable_flag_override();
  return AddHelpFlag(app, helpDescription);
}

}  // namespace cmdline
