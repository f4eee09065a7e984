#pragma once
// How an engine tells the user something. The receiver shows a modal box
// captioned "Message"; the headless decoder writes a line to stderr.

#include <cstdio>
#include <string>
#include <utility>

class INotifier {
 public:
  virtual ~INotifier() = default;
  virtual void Message(const std::string& text) = 0;
};

// Swallows messages; for engines run where nobody is listening.
class SilentNotifier : public INotifier {
 public:
  void Message(const std::string&) override {}
};

// One line on standard error per message, after the program's name: for
// programs run without anyone at a window.
class StderrNotifier : public INotifier {
 public:
  explicit StderrNotifier(std::string program) : program_(std::move(program)) {}
  void Message(const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), text.c_str());
  }

 private:
  std::string program_;
};
