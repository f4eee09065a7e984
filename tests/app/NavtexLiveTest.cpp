// The receiver's NAVTEX messages without a display: the live feed beside
// the Telex Window, the rows of the "NAVTEX Messages" window and the
// selection as the settings keep it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../telex/navtex/NavtexTestSupport.h"
#include "app/navtex/MessageRows.h"
#include "app/navtex/NavtexLive.h"
#include "app/navtex/NavtexSettings.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "support/TempFolder.h"

namespace {

// Keeps one line for each report, in order of arrival, such as "GA01 new" or "KE01 rejected".
// Comparing the whole list therefore checks the order and that nothing was reported twice.
class Filed : public INavtexMessageUi {
 public:
  void MessageFiled(const NavtexMessage& message, const ErrorCount&,
                    const Decision& decision) override {
    lines.push_back(IdentityText(message.id) + " " + OutcomeText(decision.outcome));
  }
  std::vector<std::string> lines;
};

// Drives a NavtexLive with a fake clock and a temporary folder. A test plays the receiver: it
// prints characters, sets the status and switches navtex_, then reads the reports in filed_ or the
// entries in the store.
class NavtexLiveFeed : public ::testing::Test {
 protected:
  // Also used to open the same folder a second time. The assignment would build the new feed
  // before deleting the old one, so tests call live_.reset() first. The lambda reads navtex_ each
  // time it is asked, so switching the flag needs no reopening.
  NavtexLive& Open() {
    live_ = std::make_unique<NavtexLive>(folder_ / "navtex", clock_, notes_,
                                         [this] { return navtex_; });
    // Must succeed with a damaged index as well; one test below relies on that.
    EXPECT_TRUE(live_->Open());
    live_->SetListener(&filed_);
    return *live_;
  }
  void Print(const std::string& text) {
    for (unsigned char c : text) live_->PutChar(c);
  }

  TempFolder folder_;
  FakeClock clock_;  // 2026-12-11 14:40:00 UTC
  RecordingNotifier notes_;
  Filed filed_;
  bool navtex_ = true;
  // Declared last and so destroyed first, while the clock, notifier, listener and flag it was
  // given still exist.
  std::unique_ptr<NavtexLive> live_;
};

// Of the three messages printed, the middle one falls in a telex reception and leaves no trace,
// not even when the status changes to seeking. The last has the identity and text of the first, so
// it is reported as a repeat and raises that entry's copies to 2 instead of adding an entry.
TEST_F(NavtexLiveFeed, MessagesPrintedDuringNavtexAreFiledAndTelexIsLeftOut) {
  Open();
  Print("ZCZC GA01\r\nWRECK IN POSITION\r\nNNNN\r\n");
  navtex_ = false;  // a telex reception prints through the same window
  Print("ZCZC GA02\r\nNOT NAVTEX\r\nNNNN\r\n");
  live_->SetStatus(1, "SEEKING    ");
  navtex_ = true;
  Print("ZCZC GA01\r\nWRECK IN POSITION\r\nNNNN\r\n");
  EXPECT_EQ(filed_.lines, (std::vector<std::string>{"GA01 new", "GA01 repeat"}));
  ASSERT_EQ(live_->Store().Entries().size(), 1u);
  EXPECT_EQ(live_->Store().Entries()[0].copies, 2);
}

// Neither message gets its closing NNNN. The first is ended by the status going from locked to
// seeking, the second by Follow() finding that the reception is over.
TEST_F(NavtexLiveFeed, LostLockAndTheEndOfTheReceptionEndTheMessageUnderWay) {
  Open();
  Print("ZCZC GE02\r\nFORECAST WEST FOUR");
  live_->SetStatus(1, "LOCKED    ");
  live_->Follow();  // still receiving: nothing ends
  EXPECT_TRUE(filed_.lines.empty());
  live_->SetStatus(1, "SEEKING    ");
  EXPECT_EQ(filed_.lines, (std::vector<std::string>{"GE02 new"}));

  Print("ZCZC GE03\r\nFORECAST EAST");
  navtex_ = false;  // the reception has ended
  live_->Follow();
  live_->Follow();  // once only
  EXPECT_EQ(filed_.lines, (std::vector<std::string>{"GE02 new", "GE03 new"}));
  const IndexEntry& last = live_->Store().Entries().back();
  // The text is stored as printed: no NNNN is added, and nothing of the message before it is
  // carried over.
  EXPECT_EQ(live_->Store().ReadMessage(last), "ZCZC GE03\r\nFORECAST EAST");
}

// KE01 fails on its station although its subject is chosen, and GC02 fails on its subject. GB03
// passes although only E was asked for, because B cannot be deselected. Rejected messages still
// reach the listener, with that outcome.
TEST_F(NavtexLiveFeed, TheSelectionHoldsBackOtherStationsButNeverSubjectsABDL) {
  Open();
  live_->Selection().SetStations("G");
  live_->Selection().SetSubjects("E");
  Print("ZCZC KE01\r\nX\r\nNNNN\r\n");
  Print("ZCZC GC02\r\nX\r\nNNNN\r\n");
  Print("ZCZC GB03\r\nX\r\nNNNN\r\n");
  Print("ZCZC GE04\r\nX\r\nNNNN\r\n");
  EXPECT_EQ(filed_.lines,
            (std::vector<std::string>{"KE01 rejected", "GC02 rejected", "GB03 new", "GE04 new"}));
}

TEST_F(NavtexLiveFeed, AStoreOpenedAgainHasTheMessagesAndADamagedIndexIsReported) {
  Open();
  Print("ZCZC GA01\r\nWRECK\r\nNNNN\r\n");
  // Closes the first feed before another opens the same folder.
  live_.reset();
  Open();
  ASSERT_EQ(live_->Store().Entries().size(), 1u);
  EXPECT_TRUE(notes_.messages.empty());
  live_.reset();
  // The index is now useless, yet the entry must still be there on the next opening, with exactly
  // one note to the user.
  folder_.Write("navtex/index.txt", "scrambled");
  Open();
  EXPECT_EQ(live_->Store().Entries().size(), 1u);
  ASSERT_EQ(notes_.messages.size(), 1u);
  EXPECT_NE(notes_.messages[0].find("damaged"), std::string::npos) << notes_.messages[0];
}

// Nothing stored means all letters. Letters are stored in capitals, and A, B, D and L are added
// both on writing ("E" becomes "ABDEL") and on reading ("C" becomes "ABCDL"), so a setting edited
// by hand cannot drop them.
TEST(NavtexSettings, DefaultIsEverythingAndTheMandatorySubjectsStayWhateverIsStored) {
  MemorySettings settings;
  NavtexSelection read = ReadNavtexSelection(settings);
  EXPECT_EQ(read.Stations(), kAllLetters);
  EXPECT_EQ(read.Subjects(), kAllLetters);

  NavtexSelection chosen;
  chosen.SetStations("gk");
  chosen.SetSubjects("E");
  WriteNavtexSelection(settings, chosen);
  EXPECT_EQ(settings.Read(keys::NavtexStations), "GK");
  EXPECT_EQ(settings.Read(keys::NavtexSubjects), "ABDEL");

  settings.Write(keys::NavtexSubjects, "C");  // edited by hand
  read = ReadNavtexSelection(settings);
  EXPECT_EQ(read.Stations(), "GK");
  EXPECT_EQ(read.Subjects(), "ABCDL");
}

// Builds a stored entry from a short identity: "GA01" gives station G, subject A, number 1. Its
// last two characters must be digits. With any other length, such as "", the identity stays at its
// default and the file is just ".txt". The error count is written as errors, then characters.
IndexEntry Entry(const char* identity, std::time_t received, ErrorCount errors, int copies) {
  IndexEntry e;
  const std::string id = identity;
  if (id.size() == 4) e.id = {true, id[0], id[1], std::stoi(id.substr(2))};
  e.received = received;
  e.errors = errors;
  e.copies = copies;
  e.file = id + ".txt";
  return e;
}

std::vector<std::string> Files(const std::vector<IndexEntry>& entries) {
  std::vector<std::string> files;
  for (const IndexEntry& e : entries) files.push_back(e.file);
  return files;
}

// Two entries were received at 300. The one stored later, without an identity, comes first, so
// equal times are listed in reverse order of storing. A 0 in the filter means no restriction; as
// soon as either letter is set, the entry without identity drops out.
TEST(MessageRows, NewestFirstAndFilteredByStationAndSubject) {
  const std::vector<IndexEntry> stored = {
      Entry("GA01", 100, {0, 50}, 1), Entry("KE02", 300, {0, 50}, 1),
      Entry("GE03", 200, {0, 50}, 1), Entry("", 300, {3, 40}, 1), Entry("KA04", 50, {0, 50}, 1)};
  struct Case {
    MessageFilter filter;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {{0, 0}, {".txt", "KE02.txt", "GE03.txt", "GA01.txt", "KA04.txt"}},
      {{'G', 0}, {"GE03.txt", "GA01.txt"}},
      {{0, 'A'}, {"GA01.txt", "KA04.txt"}},
      {{'K', 'E'}, {"KE02.txt"}},
      {{'Z', 0}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Files(ListedEntries(stored, c.filter)), c.files)
        << "station " << c.filter.station << " subject " << c.filter.subject;
}

// The mark lies between the second and third case: 3 errors in 100 are tolerated, 4 are not. A
// message with no characters counts as 100.0% instead of dividing by zero. Subject M has no
// description, so its letter stands alone, and numbers are padded to two digits.
TEST(MessageRows, ColumnsAndTheErrorMark) {
  struct Case {
    IndexEntry entry;
    bool errors;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {Entry("GA01", 1'797'000'000, {0, 100}, 1),
       false,
       {"", "2026-12-11 14:40:00", "G", "A  Navigational warnings", "01", "0.0%", "1"}},
      {Entry("OB03", 1'797'000'061, {3, 100}, 2),
       false,
       {"", "2026-12-11 14:41:01", "O", "B  Meteorological warnings", "03", "3.0%", "2"}},
      {Entry("KZ00", 0, {4, 100}, 3),
       true,
       {"ERRORS", "1970-01-01 00:00:00", "K", "Z  No messages on hand", "00", "4.0%", "3"}},
      {Entry("GM99", 0, {0, 10}, 1),
       false,
       {"", "1970-01-01 00:00:00", "G", "M", "99", "0.0%", "1"}},
      {Entry("", 0, {0, 0}, 1),
       true,
       {"ERRORS", "1970-01-01 00:00:00", "-", "-", "-", "100.0%", "1"}},
  };
  for (const Case& c : cases) {
    const MessageRow row = RowOf(c.entry);
    EXPECT_EQ(row.errors, c.errors) << c.entry.file;
    EXPECT_EQ(std::vector<std::string>(row.cells.begin(), row.cells.end()), c.cells)
        << c.entry.file;
  }
}

}  // namespace
