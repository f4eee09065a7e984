#pragma once
// A rigctld (hamlib's network daemon) with the dummy radio, started on a
// free local port for one test and ended with it; and rigctl, asking it
// questions as a second, independent client.

#include <sys/types.h>

#include <string>

class Rigctld {
 public:
  Rigctld();
  Rigctld(const Rigctld&) = delete;
  Rigctld& operator=(const Rigctld&) = delete;
  ~Rigctld();

  // Empty once the daemon answers on its port; otherwise what went wrong.
  const std::string& Trouble() const { return trouble_; }
  // "127.0.0.1:PORT", hamlib's network model's device.
  std::string Address() const;

  // rigctl's answer to one command (e.g. "f"), its lines joined by "|".
  std::string Ask(const std::string& command) const;

 private:
  bool Start(int port);

  pid_t pid_ = -1;
  int port_ = 0;
  std::string trouble_;
};

// A local port nothing listens on, just now.
int FreePort();
