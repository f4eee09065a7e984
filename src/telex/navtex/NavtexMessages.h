#pragma once
// The whole path from a finished message to the store: selection first,
// then the repeat check and the files. The receiver's window and the
// headless decoder both hear about every message through INavtexMessageUi,
// so they report the same outcome for the same characters.

#include "telex/navtex/MessageAssembler.h"
#include "telex/navtex/MessageStore.h"
#include "telex/navtex/NavtexSelection.h"

class INavtexMessageUi {
 public:
  virtual ~INavtexMessageUi() = default;
  // After the store has been brought up to date.
  virtual void MessageFiled(const NavtexMessage& message, const ErrorCount& errors,
                            const Decision& decision) = 0;
};

class NavtexMessages : public IMessageSink {
 public:
  NavtexMessages(MessageStore& store, const NavtexSelection& selection, INavtexMessageUi& ui)
      : store_(store), selection_(selection), ui_(ui) {}

  void MessageComplete(const NavtexMessage& message) override;

 private:
  MessageStore& store_;
  const NavtexSelection& selection_;
  INavtexMessageUi& ui_;
};

// "new", "repeat", "again" or "rejected".
const char* OutcomeText(Outcome outcome);
