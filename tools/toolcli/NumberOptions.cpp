#include "toolcli/NumberOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <type_traits>

namespace toolcli {
namespace {

// Why `text` is no number of type T with the given sign; empty when it is
// one. A whole number is rewritten in plain decimal for CLI11 to read.
template <typename T>
std::string RefuseNumber(std::string& text, Sign sign) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
  if (std::is_unsigned_v<T> && first != last && *first == '-') return text + " is below 0";
  T value{};
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) return text + " is out of range";
  if (error != std::errc() || end != last) {
    return text + (std::is_integral_v<T> ? " is not a whole number" : " is not a number");
  }
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return text + " is not a finite number";
  } else {
    text = std::to_string(value);
  }
  if (sign == Sign::AboveZero && !(value > 0)) return text + " is not above 0";
  if constexpr (std::is_signed_v<T>) {
    if (sign == Sign::ZeroOrMore && value < 0) return text + " is below 0";
  }
  return {};
}

template <typename T>
CLI::Validator NumberText(Sign sign) {
  return CLI::Validator([sign](std::string& text) { return RefuseNumber<T>(text, sign); }, "");
}

template <typename T, typename Target>
CLI::Option* Add(CLI::App& app, const std::string& name, Target& target, const std::string& meta,
                 const std::string& help, Sign sign) {
  return app.add_option(name, target, help)->type_name(meta)->transform(NumberText<T>(sign));
}

}  // namespace

CLI::Option* AddNumber(CLI::App& app, const std::string& name, int& target,
                       const std::string& meta, const std::string& help, Sign sign) {
  return Add<int>(app, name, target, meta, help, sign);
}

CLI::Option* AddNumber(CLI::App& app, const std::string& name, unsigned long long& target,
                       const std::string& meta, const std::string& help) {
  return Add<unsigned long long>(app, name, target, meta, help, Sign::ZeroOrMore);
}

CLI::Option* AddNumber(CLI::App& app, const std::string& name, double& target,
                       const std::string& meta, const std::string& help, Sign sign) {
  return Add<double>(app, name, target, meta, help, sign);
}

CLI::Option* AddNumber(CLI::App& app, const std::string& name, std::optional<double>& target,
                       const std::string& meta, const std::string& help, Sign sign) {
  return Add<double>(app, name, target, meta, help, sign);
}

CLI::Option* AddSeconds(CLI::App& app, const std::string& name, double& target,
                        const std::string& help) {
  return AddNumber(app, name, target, "S", help, Sign::ZeroOrMore);
}

CLI::Option* AddNumberList(CLI::App& app, const std::string& name, std::vector<int>& target,
                           const std::string& meta, const std::string& help) {
  // One value for each use of the option, so that a positional argument
  // after the list is not taken for a part of it.
  return Add<int>(app, name, target, meta, help, Sign::ZeroOrMore)
      ->delimiter(',')
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

}  // namespace toolcli
