#pragma once
// The receiver's NAVTEX messages: while a NAVTEX reception runs, every
// character printed to the "Telex Window" and every status change also goes
// through the message assembler into the message store. It sits beside the
// window's text, so whichever NAVTEX decoder prints the text feeds it; the
// received text file and `tlxbuffer` are not touched. No toolkit here.

#include <functional>
#include <string>
#include <string_view>

#include "common/Clock.h"
#include "common/Notifier.h"
#include "telex/TelexSinks.h"
#include "telex/navtex/NavtexMessages.h"

class NavtexLive : public ITelexCharSink, public ITelexStatusSink, private INavtexMessageUi {
 public:
  // `navtexReceiving` tells whether a NAVTEX reception is running; telex
  // receptions print through the same window and are left out.
  NavtexLive(std::string folder, const IClock& clock, INotifier& notifier,
             std::function<bool()> navtexReceiving);
  NavtexLive(const NavtexLive&) = delete;
  NavtexLive& operator=(const NavtexLive&) = delete;

  // Reads the store; false, after telling why, when its folder is unusable.
  bool Open() { return store_.Open(); }
  const MessageStore& Store() const { return store_; }

  NavtexSelection& Selection() { return selection_; }

  // Hears of every message filed (null: nobody).
  void SetListener(INavtexMessageUi* listener) { listener_ = listener; }

  void PutChar(unsigned char c) override;
  // "SEEKING" in the frame state field: the decoder lost its lock, so the
  // message under way has ended.
  void SetStatus(int field, const std::string& text) override;

  // Due after every reception command and tick: once the NAVTEX reception
  // has ended, a message still open is filed as it stands.
  void Follow();

 private:
  bool Feeding();
  void MessageFiled(const NavtexMessage& message, const ErrorCount& errors,
                    const Decision& decision) override;

  MessageStore store_;
  NavtexSelection selection_;
  NavtexMessages messages_;
  MessageAssembler assembler_;
  std::function<bool()> navtexReceiving_;
  INavtexMessageUi* listener_ = nullptr;
  bool fed_ = false;  // characters of the running reception went in
};
