#include "radiosim/Receiver.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "radiosim/Escape.h"
#include "radiosim/NmeaSentence.h"

namespace radiosim {
namespace {

// The IC-PCR1000 starts its signal reply on a new line; the controller looks
// for a line feed followed by "I1" and two hexadecimal digits.
std::string SignalReply(unsigned level) {
  char reply[16];
  std::snprintf(reply, sizeof reply, "\nI1%02X\r\n", level & 0xFFu);
  return reply;
}

bool IsSignalQuery(std::string_view command) {
  return command == "I1?" || command == "I1?\r\n";
}

}  // namespace

std::optional<unsigned> ParseLevel(std::string_view text) {
  unsigned level = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.size() > 2) return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, level, 16);
  if (error != std::errc() || stop != end) return std::nullopt;
  return level;
}

Receiver::Receiver(Family family, unsigned level, LogLine log)
    : family_(family), level_(level & 0xFFu), log_(std::move(log)), splitter_(family) {}

std::string Receiver::Receive(std::string_view bytes, int speed) {
  std::string answer;
  for (const std::string& command : splitter_.Feed(bytes)) answer += Answer(command, speed);
  return answer;
}

std::string Receiver::Quiet(int speed) {
  const std::string command = splitter_.Quiet();
  return command.empty() ? std::string() : Answer(command, speed);
}

void Receiver::Finish(int speed) {
  const std::string rest = splitter_.TakeRest();
  if (!rest.empty()) log_(std::to_string(speed) + " " + Escape(rest) + " (unfinished)");
}

std::string Receiver::Answer(const std::string& command, int speed) {
  log_(std::to_string(speed) + " " + Escape(command));
  switch (family_) {
    case Family::Icom: {
      // The lines holding only "$" that follow a tuning sentence carry
      // nothing to echo; a sentence that fails its check is ignored.
      if (command == "$\r\n") return {};
      const std::optional<std::string> fault = SentenceFault(command);
      if (!fault) return command;
      log_("bad checksum: " + *fault);
      return {};
    }
    case Family::Pcr1000:
      return PcrAnswer(command);
    case Family::Ts450s:
    case Family::Hf150:
      break;
  }
  return {};
}

std::string Receiver::PcrAnswer(const std::string& command) const {
  return IsSignalQuery(command) ? SignalReply(level_) : std::string("G000\r\n");
}

}  // namespace radiosim
