#pragma once
// The text options of the telex and NAVTEX generators: the text given on
// the command line (--NAME TEXT) or read from a file (--NAME-file FILE).

#include <CLI/CLI.hpp>

#include <string>

namespace toolcli {

struct TextOptions {
  std::string inlineText;
  std::string file;

  void Register(CLI::App& app, const std::string& name, const std::string& help,
                const std::string& fileHelp);
  // The text to send: the file's content when a file is named, else the
  // inline text, else `fallback`. False, with the reason, when the file
  // cannot be read.
  bool Choose(const std::string& fallback, std::string& text, std::string& error) const;
};

}  // namespace toolcli
