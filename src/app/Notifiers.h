#pragma once
// Messages for the user: a modal box captioned "Message" with an OK button.

#include <string>

#include "common/Notifier.h"


class MessageBoxNotifier : public INotifier {
 public:
  void Message(const std::string& text) override;
};
