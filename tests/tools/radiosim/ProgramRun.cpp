#include "ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Reads what is there within `ms`; false at the end of the stream.
bool ReadSome(int fd, std::string& into, int ms) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, ms) <= 0) return true;
  char bytes[512];
  const ssize_t n = ::read(fd, bytes, sizeof bytes);
  if (n <= 0) return false;
  into.append(bytes, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& arguments) {
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
      ::pipe2(err, O_CLOEXEC) != 0) {
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
}

ProgramRun::~ProgramRun() {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  CloseFd(in_);
  CloseFd(out_);
  CloseFd(err_);
}

std::optional<std::string> ProgramRun::Line() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (pending_.find('\n') == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline || !ReadSome(out_, pending_, 50)) {
      return std::nullopt;
    }
  }
  const std::size_t end = pending_.find('\n');
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  return line;
}

void ProgramRun::Type(const std::string& text) {
  if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    errors_ += "(could not type \"" + text + "\")";
  }
}

void ProgramRun::CloseInput() { CloseFd(in_); }

void ProgramRun::Signal(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
}

int ProgramRun::Status() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int raw = 0;
  while (!status_ && std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Once it has ended, its standard error is at an end too.
  char bytes[512];
  for (ssize_t n; status_ && (n = ::read(err_, bytes, sizeof bytes)) > 0;) {
    errors_.append(bytes, static_cast<std::size_t>(n));
  }
  return status_.value_or(-1);
}
