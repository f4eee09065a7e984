#pragma once
// Small stand-ins shared by the NAVTEX message tests.

#include <ctime>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Notifier.h"
#include "telex/navtex/MessageAssembler.h"

class FakeClock : public IClock {
 public:
  std::time_t Now() const override { return now; }
  std::time_t now = 1'797'000'000;  // December 2026
};

class RecordingNotifier : public INotifier {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

class CollectedMessages : public IMessageSink {
 public:
  void MessageComplete(const NavtexMessage& message) override { messages.push_back(message); }
  std::vector<NavtexMessage> messages;
};

inline void Feed(MessageAssembler& assembler, const std::string& text) {
  for (unsigned char c : text) assembler.PutChar(c);
}

// A message as a station sends it.
inline std::string Broadcast(const std::string& identity, const std::string& body) {
  return "ZCZC " + identity + "\r\n" + body + "\r\nNNNN\r\n";
}
