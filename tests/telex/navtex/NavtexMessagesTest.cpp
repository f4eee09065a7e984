#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavtexTestSupport.h"
#include "support/TempFolder.h"
#include "telex/navtex/NavtexMessages.h"

namespace {

class RecordingUi : public INavtexMessageUi {
 public:
  void MessageFiled(const NavtexMessage& message, const ErrorCount&,
                    const Decision& decision) override {
    lines.push_back(IdentityText(message.id) + " " + OutcomeText(decision.outcome));
  }
  std::vector<std::string> lines;
};

// Characters as the decoder prints them: phasing and noise between
// messages, a repeat, a damaged copy followed by a clean one, a station and
// a subject not selected, and a message whose end is lost.
const std::string kTraffic = "]][[*]" + Broadcast("GA01", "NAVAREA I WRECK") + "*#]" +
                             Broadcast("GE02", "FORECAST") + Broadcast("OE03", "FORECAST") +
                             Broadcast("GC04", "ICE") + Broadcast("OA05", "BUOY ADRIFT") +
                             Broadcast("GB06", "GALE W*R**NG") + Broadcast("GB06", "GALE WARNING") +
                             Broadcast("GA01", "NAVAREA I WRECK") + Broadcast("GE00", "IMPORTANT") +
                             "ZCZC GD07\r\nMAYDAY RELAY ";

TEST(NavtexMessagesPath, SelectsStoresAndSuppressesInOnePass) {
  TempFolder folder;
  FakeClock clock;
  RecordingNotifier notifier;
  MessageStore store(folder.path(), clock, notifier);
  ASSERT_TRUE(store.Open());
  NavtexSelection selection;
  selection.SetStations("G");
  selection.SetSubjects("E");
  RecordingUi ui;
  NavtexMessages messages(store, selection, ui);
  MessageAssembler assembler(messages);
  Feed(assembler, kTraffic);
  assembler.EndOfReception();
  EXPECT_EQ(ui.lines, (std::vector<std::string>{
                          "GA01 new", "GE02 new", "OE03 rejected", "GC04 rejected", "OA05 rejected",
                          "GB06 new", "GB06 again", "GA01 repeat", "GE00 new", "GD07 new"}));
  EXPECT_EQ(store.Entries().size(), 5u);
  EXPECT_TRUE(notifier.messages.empty());
}

}  // namespace
