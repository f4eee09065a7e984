#pragma once
// Number options of the generators. The whole text must be a plain decimal
// number that fits its option (a finite one where fractions are allowed):
// CLI11 alone would read "010" as octal eight, wrap "-1" into the largest
// seed and take "nan", "inf" or " 5". Each option also carries the sign its
// quantity allows; the working ranges (sample rates, baud rates, ...) stay
// with the generators' own checks, which give the reasons.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace toolcli {

enum class Sign {
  Any,         // offsets, clock errors, signal-to-noise ratios
  ZeroOrMore,  // durations, positions, seeds
  AboveZero,   // rates, frequencies, levels, counts per unit
};

CLI::Option* AddNumber(CLI::App& app, const std::string& name, int& target,
                       const std::string& meta, const std::string& help, Sign sign);
CLI::Option* AddNumber(CLI::App& app, const std::string& name, unsigned long long& target,
                       const std::string& meta, const std::string& help);
CLI::Option* AddNumber(CLI::App& app, const std::string& name, double& target,
                       const std::string& meta, const std::string& help, Sign sign);
CLI::Option* AddNumber(CLI::App& app, const std::string& name, std::optional<double>& target,
                       const std::string& meta, const std::string& help, Sign sign);

// A length of time in seconds, zero or more, shown as "S".
CLI::Option* AddSeconds(CLI::App& app, const std::string& name, double& target,
                        const std::string& help);

// Whole numbers of zero or more separated by commas ("3,17,42"); each use of
// the option adds to the list.
CLI::Option* AddNumberList(CLI::App& app, const std::string& name, std::vector<int>& target,
                           const std::string& meta, const std::string& help);

}  // namespace toolcli
