#include "app/navtex/NavtexLive.h"

#include <utility>

NavtexLive::NavtexLive(std::string folder, const IClock& clock, INotifier& notifier,
                       std::function<bool()> navtexReceiving)
    : store_(std::move(folder), clock, notifier),
      messages_(store_, selection_, *this),
      assembler_(messages_),
      navtexReceiving_(std::move(navtexReceiving)) {}

bool NavtexLive::Feeding() {
  if (!navtexReceiving_()) return false;
  fed_ = true;
  return true;
}

void NavtexLive::PutChar(unsigned char c) {
  if (Feeding()) assembler_.PutChar(c);
}

void NavtexLive::SetStatus(int field, const std::string& text) {
  if (field == 1 && text.rfind("SEEKING", 0) == 0 && Feeding()) assembler_.Pause();
}

void NavtexLive::Follow() {
  if (!fed_ || navtexReceiving_()) return;
  fed_ = false;
  assembler_.EndOfReception();
}

void NavtexLive::MessageFiled(const NavtexMessage& message, const ErrorCount& errors,
                              const Decision& decision) {
  if (listener_ != nullptr) listener_->MessageFiled(message, errors, decision);
}
