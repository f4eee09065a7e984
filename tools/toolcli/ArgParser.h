#pragma once
// A small command-line parser for the generator tools: long options with
// "--name VALUE" or "--name=VALUE", optional one-letter aliases, flags,
// positional arguments, and a generated --help text.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace toolcli {

class ArgParser {
 public:
  enum class Outcome { Run, Help, Error };

  ArgParser(std::string program, std::string summary);

  void AddFlag(const std::string& name, const std::string& help, bool& target);
  void AddString(const std::string& name, const std::string& meta, const std::string& help,
                 std::string& target, char alias = 0);
  void AddDouble(const std::string& name, const std::string& meta, const std::string& help,
                 double& target);
  void AddOptionalDouble(const std::string& name, const std::string& meta, const std::string& help,
                         std::optional<double>& target);
  void AddInt(const std::string& name, const std::string& meta, const std::string& help,
              int& target);
  void AddUnsigned(const std::string& name, const std::string& meta, const std::string& help,
                   unsigned long long& target);
  // A comma-separated list of whole numbers, e.g. "3,17,42".
  void AddIntList(const std::string& name, const std::string& meta, const std::string& help,
                  std::vector<int>& target);
  void AddPositional(const std::string& meta, const std::string& help, std::string& target);

  // Run: all arguments understood. Help: --help or -h was given (the caller
  // prints Usage()). Error: a message has been written to errors.
  Outcome Parse(int argc, const char* const* argv, std::ostream& errors);
  std::string Usage() const;

 private:
  // Stores a value; false when it does not parse.
  using Setter = std::function<bool(const std::string&)>;
  struct Option {
    std::string name;
    char alias;
    std::string meta;  // empty for a flag
    std::string help;
    Setter set;
  };
  struct Positional {
    std::string meta;
    std::string help;
    std::string* target;
  };

  void Add(Option option);
  const Option* Find(const std::string& argument) const;
  bool ParseOption(const std::string& argument, int argc, const char* const* argv, int& i,
                   std::ostream& errors) const;

  std::string program_;
  std::string summary_;
  std::vector<Option> options_;
  std::vector<Positional> positionals_;
};

// Number parsing shared by the options: the whole text must be the number.
std::optional<double> ParseDouble(const std::string& text);
std::optional<long long> ParseInteger(const std::string& text);

}  // namespace toolcli
