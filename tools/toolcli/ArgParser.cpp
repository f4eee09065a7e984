#include "toolcli/ArgParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace toolcli {

std::optional<double> ParseDouble(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const char* begin = text.data();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<long long> ParseInteger(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const char* begin = text.data();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

ArgParser::ArgParser(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {}

void ArgParser::Add(Option option) {
  options_.push_back(std::move(option));
}

void ArgParser::AddFlag(const std::string& name, const std::string& help, bool& target) {
  Add({name, 0, "", help, [&target](const std::string&) {
         target = true;
         return true;
       }});
}

void ArgParser::AddString(const std::string& name, const std::string& meta, const std::string& help,
                          std::string& target, char alias) {
  Add({name, alias, meta, help, [&target](const std::string& value) {
         target = value;
         return true;
       }});
}

namespace {

// A setter that parses a number and stores it into a plain or optional
// target.
template <typename Target, typename Parse>
std::function<bool(const std::string&)> StoreParsed(Target& target, Parse parse) {
  return [&target, parse](const std::string& value) {
    const auto parsed = parse(value);
    if (parsed) target = *parsed;
    return parsed.has_value();
  };
}

}  // namespace

void ArgParser::AddDouble(const std::string& name, const std::string& meta, const std::string& help,
                          double& target) {
  Add({name, 0, meta, help, StoreParsed(target, ParseDouble)});
}

void ArgParser::AddOptionalDouble(const std::string& name, const std::string& meta,
                                  const std::string& help, std::optional<double>& target) {
  Add({name, 0, meta, help, StoreParsed(target, ParseDouble)});
}

void ArgParser::AddInt(const std::string& name, const std::string& meta, const std::string& help,
                       int& target) {
  Add({name, 0, meta, help, [&target](const std::string& value) {
         const auto parsed = ParseInteger(value);
         if (!parsed || *parsed < std::numeric_limits<int>::min() ||
             *parsed > std::numeric_limits<int>::max()) {
           return false;
         }
         target = static_cast<int>(*parsed);
         return true;
       }});
}

void ArgParser::AddUnsigned(const std::string& name, const std::string& meta,
                            const std::string& help, unsigned long long& target) {
  Add({name, 0, meta, help, [&target](const std::string& value) {
         unsigned long long parsed = 0;
         const char* end = value.data() + value.size();
         const auto [ptr, ec] = std::from_chars(value.data(), end, parsed);
         if (value.empty() || ec != std::errc() || ptr != end) return false;
         target = parsed;
         return true;
       }});
}

void ArgParser::AddIntList(const std::string& name, const std::string& meta,
                           const std::string& help, std::vector<int>& target) {
  Add({name, 0, meta, help, [&target](const std::string& value) {
         std::vector<int> list;
         std::stringstream items(value);
         std::string item;
         while (std::getline(items, item, ',')) {
           const auto parsed = ParseInteger(item);
           if (!parsed || *parsed < 0 || *parsed > std::numeric_limits<int>::max()) return false;
           list.push_back(static_cast<int>(*parsed));
         }
         if (list.empty()) return false;
         target.insert(target.end(), list.begin(), list.end());
         return true;
       }});
}

void ArgParser::AddPositional(const std::string& meta, const std::string& help,
                              std::string& target) {
  positionals_.push_back({meta, help, &target});
}

const ArgParser::Option* ArgParser::Find(const std::string& argument) const {
  for (const Option& option : options_) {
    if (argument == "--" + option.name) return &option;
    if (option.alias != 0 && argument == std::string("-") + option.alias) return &option;
  }
  return nullptr;
}

bool ArgParser::ParseOption(const std::string& argument, int argc, const char* const* argv, int& i,
                            std::ostream& errors) const {
  const std::size_t equals = argument.find('=');
  const std::string name = argument.substr(0, equals);
  const Option* option = Find(name);
  if (option == nullptr) {
    errors << program_ << ": unknown option " << name << " (see --help)\n";
    return false;
  }
  std::string value;
  if (option->meta.empty()) {
    if (equals != std::string::npos) {
      errors << program_ << ": " << name << " takes no value\n";
      return false;
    }
  } else if (equals != std::string::npos) {
    value = argument.substr(equals + 1);
  } else if (i + 1 < argc) {
    value = argv[++i];
  } else {
    errors << program_ << ": " << name << " needs a value (" << option->meta << ")\n";
    return false;
  }
  if (!option->set(value)) {
    errors << program_ << ": " << name << ": '" << value << "' is not a valid " << option->meta
           << "\n";
    return false;
  }
  return true;
}

ArgParser::Outcome ArgParser::Parse(int argc, const char* const* argv, std::ostream& errors) {
  std::size_t positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") return Outcome::Help;
    if (argument.size() > 1 && argument[0] == '-') {
      if (!ParseOption(argument, argc, argv, i, errors)) return Outcome::Error;
      continue;
    }
    if (positional == positionals_.size()) {
      errors << program_ << ": unexpected argument '" << argument << "' (see --help)\n";
      return Outcome::Error;
    }
    *positionals_[positional++].target = argument;
  }
  if (positional < positionals_.size()) {
    errors << program_ << ": missing " << positionals_[positional].meta << " (see --help)\n";
    return Outcome::Error;
  }
  return Outcome::Run;
}

std::string ArgParser::Usage() const {
  std::ostringstream out;
  out << "Usage: " << program_ << " [options]";
  for (const Positional& positional : positionals_) out << ' ' << positional.meta;
  out << "\n\n" << summary_ << "\n";
  if (!positionals_.empty()) out << "\nArguments:\n";
  for (const Positional& positional : positionals_) {
    out << "  " << positional.meta << "\n      " << positional.help << "\n";
  }
  out << "\nOptions:\n";
  for (const Option& option : options_) {
    out << "  ";
    if (option.alias != 0) out << '-' << option.alias << ", ";
    out << "--" << option.name;
    if (!option.meta.empty()) out << ' ' << option.meta;
    out << "\n      " << option.help << "\n";
  }
  out << "  -h, --help\n      show this text\n";
  return out.str();
}

}  // namespace toolcli
