#pragma once
// Messages for the user: a modal box captioned "Message" with an OK button.

#include <functional>
#include <string>

#include "common/Notifier.h"

class MessageBoxNotifier : public INotifier {
 public:
  void Message(const std::string& text) override;
};

// Hands each message to whatever notifier `target` names at that moment, so
// an engine created early follows a later change of the program's notifier.
class ForwardingNotifier : public INotifier {
 public:
  explicit ForwardingNotifier(std::function<INotifier&()> target) : target_(std::move(target)) {}
  void Message(const std::string& text) override { target_().Message(text); }

 private:
  std::function<INotifier&()> target_;
};
