#include "toolcli/TextOptions.h"

#include "toolcli/TextFile.h"

namespace toolcli {

void TextOptions::Register(CLI::App& app, const std::string& name, const std::string& help,
                           const std::string& fileHelp) {
  app.add_option(name, inlineText, help)->type_name("TEXT");
  app.add_option(name + "-file", file, fileHelp)->type_name("FILE");
}

bool TextOptions::Choose(const std::string& fallback, std::string& text, std::string& error) const {
  return ChooseText(inlineText, file, fallback, text, error);
}

}  // namespace toolcli
