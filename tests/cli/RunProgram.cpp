#include "RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

constexpr auto kTimeLimit = std::chrono::minutes(2);

void StartChild(const std::string& program, const ProgramRun& run, int input, int out, int err) {
  dup2(input, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  if (!run.workingFolder.empty() && chdir(run.workingFolder.c_str()) != 0) _exit(126);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

int OpenInput(const ProgramRun& run, int pipeRead) {
  if (run.inputThroughPipe) return pipeRead;
  return open(run.inputFile.empty() ? "/dev/null" : run.inputFile.c_str(), O_RDONLY | O_CLOEXEC);
}

// Reads what is waiting on `fd` into `to`; false at its end.
bool Drain(int fd, std::string& to) {
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) to.append(buffer, static_cast<std::size_t>(n));
  return n > 0 || (n < 0 && errno == EINTR);
}

// Feeds the pipe and collects both outputs until the program closes them.
void Exchange(const ProgramRun& run, int feed, int out, int err, ProgramResult& result, pid_t pid) {
  std::size_t fed = 0;
  if (feed >= 0) fcntl(feed, F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  while (out >= 0 || err >= 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3] = {{out, POLLIN, 0}, {err, POLLIN, 0}, {feed, POLLOUT, 0}};
    if (poll(fds, 3, 1000) < 0 && errno != EINTR) break;
    if (out >= 0 && fds[0].revents != 0 && !Drain(out, result.out)) {
      close(out);
      out = -1;
    }
    if (err >= 0 && fds[1].revents != 0 && !Drain(err, result.err)) {
      close(err);
      err = -1;
    }
    if (feed >= 0 && fds[2].revents != 0) {
      const ssize_t n = write(feed, run.inputBytes.data() + fed, run.inputBytes.size() - fed);
      if (n > 0) fed += static_cast<std::size_t>(n);
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || fed == run.inputBytes.size()) {
        close(feed);
        feed = -1;
      }
    }
  }
  if (feed >= 0) close(feed);
  if (out >= 0) close(out);
  if (err >= 0) close(err);
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const ProgramRun& run) {
  ProgramResult result;
  signal(SIGPIPE, SIG_IGN);  // a program that stops reading must not end the test
  int input[2] = {-1, -1}, out[2], err[2];
  if (run.inputThroughPipe && pipe2(input, O_CLOEXEC) != 0) return result;
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return result;
  const int stdinFd = OpenInput(run, input[0]);
  const pid_t pid = fork();
  if (pid == 0) StartChild(program, run, stdinFd, out[1], err[1]);
  if (!run.inputThroughPipe && stdinFd >= 0) close(stdinFd);
  if (input[0] >= 0) close(input[0]);
  close(out[1]);
  close(err[1]);
  if (pid < 0) return result;
  Exchange(run, input[1], out[0], err[0], result, pid);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exited = WIFEXITED(status);
  result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}
