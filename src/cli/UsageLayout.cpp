#include "cli/UsageLayout.h"

#include <set>

namespace {

// Option texts start in this column; longer names put theirs on the next
// line.
constexpr std::size_t kTextColumn = 23;

const CLI::App& Root(const CLI::App& app) {
  const CLI::App* root = &app;
  while (root->get_parent() != nullptr) root = root->get_parent();
  return *root;
}

std::vector<const CLI::App*> Modes(const CLI::App& root) {
  return root.get_subcommands([](const CLI::App*) { return true; });
}

}  // namespace

UsageLayout::UsageLayout() {
  column_width(kTextColumn);
}

std::string UsageLayout::make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const {
  const CLI::App& root = Root(*app);
  std::string help = make_usage(&root, root.get_name()) + "\n" + make_description(&root);
  std::set<std::string> shown;
  for (const CLI::App* mode : Modes(root)) {
    for (const std::string& group : mode->get_groups()) {
      if (group.empty() || !shown.insert(group).second) continue;
      help += make_group(group, false, mode->get_options([&group](const CLI::Option* option) {
        return option->get_group() == group && option->nonpositional();
      }));
    }
  }
  return help + "\n" + make_footer(&root);
}

std::string UsageLayout::make_usage(const CLI::App* app, std::string name) const {
  std::string modes;
  for (const CLI::App* mode : Modes(*app)) modes += (modes.empty() ? "" : "|") + mode->get_name();
  return "Usage: " + name + " " + modes + " [OPTIONS] [FILE | -]\n";
}
