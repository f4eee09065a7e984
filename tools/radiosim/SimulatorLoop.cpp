#include "radiosim/SimulatorLoop.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <utility>

namespace radiosim {
namespace {

enum Slot { kLine, kControl, kStop, kSlots };

bool Readable(const pollfd& fd) { return fd.fd >= 0 && (fd.revents & (POLLIN | POLLHUP)); }

}  // namespace

SimulatorLoop::SimulatorLoop(PseudoTerminal& line, Receiver& receiver, LoopInputs inputs,
                             std::function<void(const std::string&)> notice)
    : line_(line), receiver_(receiver), inputs_(inputs), notice_(std::move(notice)) {}

bool SimulatorLoop::Step(int timeoutMs) {
  pollfd fds[kSlots] = {{line_.Master(), POLLIN, 0},
                        {inputs_.control, POLLIN, 0},
                        {inputs_.stop, POLLIN, 0}};
  const bool awaitsQuiet = receiver_.AwaitsQuiet();
  const int wait = awaitsQuiet && (timeoutMs < 0 || timeoutMs > kQuietMs) ? kQuietMs : timeoutMs;
  const int ready = ::poll(fds, kSlots, wait);
  if (ready < 0) return errno == EINTR;
  if (ready == 0) {
    if (awaitsQuiet) Send(receiver_.Quiet(line_.LineSpeed()));
    return true;
  }
  // What the controller sent before the stop is still logged.
  if (Readable(fds[kLine])) FromController();
  if (Readable(fds[kStop])) return false;
  if (Readable(fds[kControl])) return FromControl();
  return true;
}

void SimulatorLoop::Run() {
  while (Step(-1)) {
  }
  receiver_.Finish(line_.LineSpeed());
}

void SimulatorLoop::FromController() {
  char bytes[4096];
  const ssize_t got = ::read(line_.Master(), bytes, sizeof bytes);
  if (got <= 0) return;
  // The speed is the one in force as the bytes arrive: controllers switch
  // speed before they send, never while a command is on its way.
  Send(receiver_.Receive(std::string_view(bytes, static_cast<std::size_t>(got)),
                         line_.LineSpeed()));
}

bool SimulatorLoop::FromControl() {
  char bytes[512];
  const ssize_t got = ::read(inputs_.control, bytes, sizeof bytes);
  if (got < 0) return errno == EINTR || errno == EAGAIN;
  if (got == 0) return false;
  controlText_.append(bytes, static_cast<std::size_t>(got));
  for (std::size_t end; (end = controlText_.find('\n')) != std::string::npos;) {
    Instruction(controlText_.substr(0, end));
    controlText_.erase(0, end + 1);
  }
  return true;
}

void SimulatorLoop::Instruction(const std::string& line) {
  std::istringstream words(line);
  std::string verb, value, extra;
  words >> verb >> value >> extra;
  if (verb.empty()) return;
  const std::optional<unsigned> level = ParseLevel(value);
  if (verb == "level" && level && extra.empty()) {
    receiver_.SetLevel(*level);
    return;
  }
  notice_("not understood: \"" + line + "\" (say \"level\" and two hexadecimal digits, e.g. level 7F)");
}

void SimulatorLoop::Send(const std::string& answer) {
  std::size_t sent = 0;
  while (sent < answer.size()) {
    const ssize_t put = ::write(line_.Master(), answer.data() + sent, answer.size() - sent);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // Nobody reads the line (an ICOM set's echo goes unread): a real
      // receiver's answer would be lost in the same way.
      notice_("answer cut short after " + std::to_string(sent) + " of " +
              std::to_string(answer.size()) + " bytes: the controller is not reading the line");
      return;
    }
    sent += static_cast<std::size_t>(put);
  }
}

}  // namespace radiosim
