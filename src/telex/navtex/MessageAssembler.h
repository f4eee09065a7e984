#pragma once
// Splits the NAVTEX decoder's character stream into messages. A message runs
// from "ZCZC" to "NNNN"; the header line after "ZCZC" names it. What a real
// receiver hears is rarely that clean, so a message also ends at the next
// "ZCZC", at a pause the caller signals (the decoder lost its lock or hears
// phasing), when the reception ends, or at a length no NAVTEX message
// reaches. Characters between messages (phasing, noise) are dropped.

#include <cstddef>
#include <string>

#include "telex/navtex/NavtexMessage.h"

class IMessageSink {
 public:
  virtual ~IMessageSink() = default;
  virtual void MessageComplete(const NavtexMessage& message) = 0;
};

// The identity in a header line (the characters between "ZCZC" and the end
// of its line): " B1B2B3B4", spaces around it allowed, nothing else.
NavtexIdentity ParseHeader(const std::string& line);

class MessageAssembler {
 public:
  // Far longer than any broadcast message (a station's ten-minute slot
  // carries about 4,300 characters: 100 baud, 7 bits a character, each sent
  // twice); a message cut here is handed on as it stands.
  static constexpr std::size_t kMaxMessage = 64 * 1024;

  explicit MessageAssembler(IMessageSink& sink) : sink_(sink) {}

  // One printed character, as the decoder hands it to the text.
  void PutChar(unsigned char c);
  // A silence or phasing pause: an open message ends here.
  void Pause();
  // The reception ends: an open message is handed on as it stands.
  void EndOfReception();
  // Forgets an open message without handing it on.
  void Reset();

  bool InMessage() const { return state_ != State::kIdle; }

 private:
  enum class State { kIdle, kHeader, kBody };

  void StartMessage();
  void Finish(MessageEnd end);
  void TakeHeaderChar(unsigned char c);

  IMessageSink& sink_;
  State state_ = State::kIdle;
  std::string recent_;  // the last four characters, to spot "ZCZC" and "NNNN"
  std::string header_;
  NavtexMessage message_;
};
