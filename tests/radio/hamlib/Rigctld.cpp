#include "Rigctld.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Whether something listens on the local port, seen in the kernel's socket
// table rather than by connecting: rigctld 4.5 may drop a client that comes
// just as an earlier one hangs up, so a probe connection would disturb the
// test's own first one.
bool Listening(int port) {
  std::ifstream table("/proc/net/tcp");
  char local[16];
  std::snprintf(local, sizeof local, ":%04X", port);
  constexpr const char* kListen = "0A";
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, address, remote, state;
    fields >> slot >> address >> remote >> state;
    if (address.ends_with(local) && state == kListen) return true;
  }
  return false;
}

}  // namespace

int FreePort() {
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(sock);
  return port;
}

Rigctld::Rigctld() {
  // Another process may take the free port between the look and the start.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (Start(FreePort())) return;
  }
}

bool Rigctld::Start(int port) {
  port_ = port;
  const std::string portText = std::to_string(port);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::execlp("rigctld", "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", portText.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (pid_ < 0) {
    trouble_ = "cannot start rigctld";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Listening(port)) {
      trouble_.clear();
      return true;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      trouble_ = WIFEXITED(status) && WEXITSTATUS(status) == 127
                     ? "rigctld is not installed (Debian: libhamlib-utils)"
                     : "rigctld ended at start on port " + portText;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  trouble_ = "rigctld does not answer on port " + portText;
  return false;
}

Rigctld::~Rigctld() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

std::string Rigctld::Address() const { return "127.0.0.1:" + std::to_string(port_); }

std::string Rigctld::Ask(const std::string& command) const {
  const std::string line = "rigctl -m 2 -r " + Address() + " " + command + " 2>/dev/null";
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return "(rigctl did not start)";
  std::string answer;
  char text[256];
  while (std::fgets(text, sizeof text, pipe) != nullptr) answer += text;
  ::pclose(pipe);
  while (!answer.empty() && answer.back() == '\n') answer.pop_back();
  for (char& c : answer) {
    if (c == '\n') c = '|';
  }
  return answer;
}
