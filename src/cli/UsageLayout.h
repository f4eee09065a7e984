#pragma once
// corvo-decode's --help: one text for every mode, whichever mode asked. The
// usage line, what the program does, each group of options once (the
// common ones are registered in every mode) in the order the modes show
// them, then the closing paragraph. Apart from corvo's and the generators'
// layouts: only corvo-decode has modes to merge into one text.

#include <CLI/CLI.hpp>

#include <string>

class UsageLayout : public CLI::Formatter {
 public:
  UsageLayout();

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;
};
