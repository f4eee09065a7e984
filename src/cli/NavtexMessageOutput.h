#pragma once
// corvo-decode navtex --messages DIR: the decoded characters go through the
// message assembler into the store in DIR instead of onto standard output,
// and each finished message gets one line there instead, tab-separated for
// scripts: identity, subject name, error ratio, outcome, e.g.
//   GA01<TAB>Navigational warnings<TAB>0.0%<TAB>new

#include <cstdio>
#include <string>

#include "common/Clock.h"
#include "common/Notifier.h"
#include "telex/TelexSinks.h"
#include "telex/navtex/NavtexMessages.h"

class NavtexMessageOutput : public ITelexCharSink,
                            public ITelexStatusSink,
                            private INavtexMessageUi {
 public:
  NavtexMessageOutput(const std::string& folder, const NavtexSelection& selection,
                      const IClock& clock, INotifier& notifier, std::FILE* lines);

  // False, after telling why, when the folder cannot be used.
  bool Open() { return store_.Open(); }
  // The input has ended: a message still open is filed as it stands.
  void EndOfReception() { assembler_.EndOfReception(); }
  int FailedWrites() const { return store_.FailedWrites(); }

  void PutChar(unsigned char c) override { assembler_.PutChar(c); }
  // The decoder lost its lock: the message under way has ended.
  void SetStatus(int field, const std::string& text) override;

 private:
  void MessageFiled(const NavtexMessage& message, const ErrorCount& errors,
                    const Decision& decision) override;

  MessageStore store_;
  NavtexMessages messages_;
  MessageAssembler assembler_;
  std::FILE* lines_;
};

// The line printed for one message, without its line feed.
std::string MessageLine(const NavtexIdentity& id, const ErrorCount& errors, Outcome outcome);
