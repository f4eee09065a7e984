#pragma once
// The generators' --help: the usage line first, then what the program does,
// then its arguments and options, each option's text wrapped beside it.
// Apart from corvo's and corvo-decode's layouts: only the generators' option
// texts are long enough to need wrapping.

#include <CLI/CLI.hpp>

#include <string>

namespace toolcli {

class HelpLayout : public CLI::Formatter {
 public:
  HelpLayout();

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
  std::string make_option_desc(const CLI::Option* option) const override;
};

}  // namespace toolcli
