// Any bytes as the characters the NAVTEX decoder prints, byte 0x01 standing
// for a pause the receiver signals (the decoder never prints it), then the
// end of the reception; every message is filed in a store with a fixed
// clock. What must hold:
// - every message starts with "ZCZC" and is no longer than the limit;
// - one ended by "NNNN" ends with it; one cut at the limit is that long;
// - an identified one starts with "ZCZC", spaces and its identity;
// - the messages together are no longer than the input, and after the end
//   of the reception none is open;
// - every message accepted is new, a repeat or another copy, and the index
//   on disk reads back as the store's entries.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "support/Require.h"
#include "support/ScratchFolder.h"
#include "telex/navtex/NavtexMessages.h"

namespace {

constexpr unsigned char kPause = 0x01;

class FixedClock : public IClock {
 public:
  std::time_t Now() const override { return 1'797'336'000; }
};

class CheckedUi : public INavtexMessageUi {
 public:
  void MessageFiled(const NavtexMessage& m, const ErrorCount& errors,
                    const Decision& decision) override {
    const std::string_view text = m.text;
    Require(text.starts_with("ZCZC"), "a message starts with ZCZC");
    Require(text.size() <= MessageAssembler::kMaxMessage, "a message is within the limit");
    if (m.end == MessageEnd::kEndMark) Require(text.ends_with("NNNN"), "NNNN ends it");
    if (m.end == MessageEnd::kTooLong)
      Require(text.size() == MessageAssembler::kMaxMessage, "a cut message is at the limit");
    if (m.id.identified) {
      const std::size_t at = text.find_first_not_of(' ', 4);
      Require(at > 4 && text.substr(at, 4) == IdentityText(m.id), "the header names it");
    }
    Require(errors == CountErrors(text), "the errors are those of the text");
    Require(decision.outcome != Outcome::kRejected, "everything is selected");
    total += text.size();
  }
  std::size_t total = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = ScratchFolder() + "/navtex";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  FixedClock clock;
  SilentNotifier notifier;
  MessageStore store(folder, clock, notifier);
  Require(store.Open(), "an empty folder opens");
  NavtexSelection selection;
  CheckedUi ui;
  NavtexMessages messages(store, selection, ui);
  MessageAssembler assembler(messages);
  for (std::size_t n = 0; n < size; ++n) {
    if (data[n] == kPause) {
      assembler.Pause();
    } else {
      assembler.PutChar(data[n]);
    }
  }
  assembler.EndOfReception();
  Require(!assembler.InMessage(), "no message is open after the end");
  Require(ui.total <= size, "the messages are no longer than the input");
  MessageStore again(folder, clock, notifier);
  Require(again.Open(), "the store opens again");
  Require(again.Entries() == store.Entries(), "the index reads back as the store's entries");
  return 0;
}
