#pragma once
// How an engine tells the user something. The receiver shows a modal box
// captioned "Message"; the headless decoder writes a line to stderr.

#include <string>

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
