#include "toolcli/HelpLayout.h"

#include <sstream>

namespace toolcli {
namespace {

constexpr std::size_t kNameColumns = 30;
constexpr std::size_t kLineColumns = 80;

// `text` in lines of at most `width` characters where its words allow;
// CLI11 indents each line after the first.
std::string Wrap(const std::string& text, std::size_t width) {
  std::istringstream words(text);
  std::string wrapped, line, word;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      wrapped += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return wrapped + line;
}

}  // namespace

HelpLayout::HelpLayout() {
  column_width(kNameColumns);
}

std::string HelpLayout::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode) const {
  return make_usage(app, name) + "\n" + make_description(app) + make_positionals(app) +
         make_groups(app, CLI::AppFormatMode::Normal) + make_footer(app);
}

// The value's name alone: it says how to give a list ("N,M,..."), where
// CLI11 would add "..." as for a list of separate values.
std::string HelpLayout::make_option_opts(const CLI::Option* option) const {
  std::string opts;
  if (option->get_type_size() != 0 && !option->get_type_name().empty())
    opts += " " + option->get_type_name();
  if (option->get_required()) opts += " REQUIRED";
  return opts;
}

std::string HelpLayout::make_option_desc(const CLI::Option* option) const {
  return Wrap(option->get_description(), kLineColumns - kNameColumns);
}

}  // namespace toolcli
