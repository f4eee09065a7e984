#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "NavtexTestSupport.h"
#include "support/TempFolder.h"
#include "telex/navtex/MessageStore.h"

namespace {

constexpr std::time_t kHour = 3600;

NavtexMessage Message(const std::string& identity, const std::string& body) {
  NavtexMessage m;
  m.id = ParseHeader(" " + identity);
  m.text = "ZCZC " + identity + "\r\n" + body + "\r\nNNNN";
  return m;
}

// 60 characters of body and header: 3 lost is 5 %, damaged.
const std::string kBody = "STRONG WIND WARNING FOR THE GERMAN BIGHT";
const std::string kDamagedBody = "STRONG W*ND WARN*NG FOR THE GERMAN BIG*T";

// Fails every write after the first `writesLeft`, as a full disk would.
int writesLeft = 0;
ssize_t FailingWrite(int fd, const void* bytes, std::size_t count) {
  if (writesLeft-- <= 0) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, bytes, count);
}

class Store : public ::testing::Test {
 protected:
  MessageStore Make(WriteCall write = nullptr) {
    return MessageStore(folder.path(), clock, notifier, write);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
  FakeClock clock;
  RecordingNotifier notifier;
};

struct Step {
  std::string identity;
  std::string body;
  std::time_t wait;  // before this copy arrives
  Outcome outcome;
  int copies;        // of the identity's entry afterwards
  const char* kept;  // the body of the copy the store keeps
};

TEST_F(Store, KeepsOneCopyOfEachMessageAndTheBestOne) {
  const std::vector<Step> steps = {
      {"FA01", kDamagedBody, 0, Outcome::kNew, 1, kDamagedBody.c_str()},
      {"FB02", kBody, 60, Outcome::kNew, 1, kBody.c_str()},
      {"FA01", kDamagedBody, 4 * kHour, Outcome::kAgain, 2, kDamagedBody.c_str()},
      {"FA01", kBody, 4 * kHour, Outcome::kAgain, 3, kBody.c_str()},
      {"FA01", kDamagedBody, 4 * kHour, Outcome::kRepeat, 4, kBody.c_str()},
      {"FB02", kBody, 4 * kHour, Outcome::kRepeat, 2, kBody.c_str()},
      {"FA00", kBody, 60, Outcome::kNew, 1, kBody.c_str()},
  };
  MessageStore store = Make();
  ASSERT_TRUE(store.Open());
  for (std::size_t n = 0; n < steps.size(); ++n) {
    SCOPED_TRACE(n);
    const Step& s = steps[n];
    clock.now += s.wait;
    const Decision d = store.Take(Message(s.identity, s.body));
    EXPECT_EQ(d.outcome, s.outcome);
    const IndexEntry& e = d.entry >= 0 ? store.Entries()[d.entry] : store.Entries().back();
    EXPECT_EQ(IdentityText(e.id), s.identity);
    EXPECT_EQ(e.copies, s.copies);
    EXPECT_EQ(store.ReadMessage(e), Message(s.identity, s.kept).text);
  }
  // The damaged copies of FA01 are gone; only the clean one is kept.
  EXPECT_EQ(Files().size(), 4u);  // FA01, FB02, FA00 and the index
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(Store, NamesEachFileByIdentityAndTime) {
  MessageStore store = Make();
  ASSERT_TRUE(store.Open());
  clock.now = 1'797'336'000;  // 2026-12-15 12:00:00 UTC
  store.Take(Message("FA01", kBody));
  store.Take(Message("FA00", kBody));
  store.Take(Message("FA00", kBody));  // the same second
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"FA00_20261215T120000Z-2.txt", "FA00_20261215T120000Z.txt",
                                      "FA01_20261215T120000Z.txt", "index.txt"}));
}

TEST_F(Store, ReopenedGivesTheSameSuppression) {
  {
    MessageStore store = Make();
    ASSERT_TRUE(store.Open());
    store.Take(Message("FA01", kBody));
    store.Take(Message("FB02", kDamagedBody));
  }
  clock.now += 4 * kHour;
  MessageStore again = Make();
  ASSERT_TRUE(again.Open());
  ASSERT_EQ(again.Entries().size(), 2u);
  EXPECT_EQ(again.Take(Message("FA01", kBody)).outcome, Outcome::kRepeat);
  EXPECT_EQ(again.Take(Message("FB02", kDamagedBody)).outcome, Outcome::kAgain);
  EXPECT_EQ(again.Take(Message("FB02", kBody)).outcome, Outcome::kAgain);
  EXPECT_EQ(again.Take(Message("FB02", kBody)).outcome, Outcome::kRepeat);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(Store, ForgetsAnIdentityAfter72HoursAcrossARestart) {
  {
    MessageStore store = Make();
    ASSERT_TRUE(store.Open());
    store.Take(Message("FA01", kBody));
  }
  clock.now += 72 * kHour - 1;
  MessageStore again = Make();
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(again.Take(Message("FA01", kBody)).outcome, Outcome::kRepeat);
  clock.now += 1;
  EXPECT_EQ(again.Take(Message("FA01", kBody)).outcome, Outcome::kNew);
  EXPECT_EQ(again.Entries().size(), 2u);  // the old copy stays in the store
}

struct Damage {
  const char* name;
  std::string index;
};

class DamagedStore : public Store, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsReportedAndRebuiltFromTheMessageFiles) {
  std::vector<IndexEntry> before;
  {
    MessageStore store = Make();
    ASSERT_TRUE(store.Open());
    store.Take(Message("FA01", kBody));
    clock.now += 60;
    store.Take(Message("FB02", kDamagedBody));
    before = store.Entries();
  }
  folder.Write(kIndexFileName, GetParam().index);
  MessageStore again = Make();
  ASSERT_TRUE(again.Open());
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_NE(notifier.messages[0].find("is damaged"), std::string::npos) << notifier.messages[0];
  EXPECT_EQ(again.Entries(), before);
  // The rebuilt index is written and read back without a word.
  MessageStore third = Make();
  ASSERT_TRUE(third.Open());
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(third.Entries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, DamagedStore,
    ::testing::Values(Damage{"Empty", ""}, Damage{"Garbage", "\x7f\x45\x4c\x46\x02\x01"},
                      Damage{"CutShort", "Stormglass NAVTEX index 1\nFA01\t2026"},
                      Damage{"BadLine", "Stormglass NAVTEX index 1\nFA01 whatever\n"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(Store, CopiesCountedAreLostOnlyWhenTheIndexIsRebuilt) {
  {
    MessageStore store = Make();
    ASSERT_TRUE(store.Open());
    store.Take(Message("FA01", kBody));
    store.Take(Message("FA01", kBody));
  }
  folder.Write(kIndexFileName, "junk");
  MessageStore again = Make();
  ASSERT_TRUE(again.Open());
  ASSERT_EQ(again.Entries().size(), 1u);
  EXPECT_EQ(again.Entries()[0].copies, 1);
  EXPECT_EQ(again.Take(Message("FA01", kBody)).outcome, Outcome::kRepeat);
}

TEST_F(Store, ACrashBetweenMessageAndIndexLeavesAReadableStoreThatTakesTheMessageIn) {
  {
    MessageStore store = Make();
    ASSERT_TRUE(store.Open());
    store.Take(Message("FA01", kBody));
  }
  const std::string oldIndex = folder.Read(kIndexFileName);
  {
    MessageStore store = Make(FailingWrite);
    ASSERT_TRUE(store.Open());
    writesLeft = 1;  // the message file is written, the index write fails
    EXPECT_EQ(store.Take(Message("FB02", kBody)).outcome, Outcome::kNew);
    EXPECT_EQ(store.Take(Message("FB02", kBody)).outcome, Outcome::kRepeat);
  }
  ASSERT_FALSE(notifier.messages.empty());
  EXPECT_NE(notifier.messages[0].find("Cannot write"), std::string::npos);
  EXPECT_EQ(folder.Read(kIndexFileName), oldIndex);  // untouched, readable
  notifier.messages.clear();
  MessageStore again = Make();
  ASSERT_TRUE(again.Open());
  EXPECT_TRUE(notifier.messages.empty());
  ASSERT_EQ(again.Entries().size(), 2u);
  EXPECT_EQ(IdentityText(again.Entries()[1].id), "FB02");
  EXPECT_EQ(again.Take(Message("FB02", kBody)).outcome, Outcome::kRepeat);
  EXPECT_NE(folder.Read(kIndexFileName), oldIndex);  // the index names it now
}

TEST_F(Store, AFullDiskIsReportedAndChangesNothingStored) {
  {
    MessageStore store = Make();
    ASSERT_TRUE(store.Open());
    store.Take(Message("FA01", kBody));
  }
  const std::vector<std::string> filesBefore = Files();
  const std::string oldIndex = folder.Read(kIndexFileName);
  {
    MessageStore store = Make(FailingWrite);
    ASSERT_TRUE(store.Open());
    writesLeft = 0;
    EXPECT_EQ(store.Take(Message("FB02", kBody)).outcome, Outcome::kNew);
    // Remembered for the rest of this run all the same.
    EXPECT_EQ(store.Take(Message("FB02", kBody)).outcome, Outcome::kRepeat);
    EXPECT_EQ(store.Take(Message("FA01", kBody)).outcome, Outcome::kRepeat);
    EXPECT_EQ(store.FailedWrites(), static_cast<int>(notifier.messages.size()));
  }
  EXPECT_FALSE(notifier.messages.empty());
  EXPECT_EQ(Files(), filesBefore);
  EXPECT_EQ(folder.Read(kIndexFileName), oldIndex);
}

TEST_F(Store, IgnoresOtherFilesAndLeftOverTemporaries) {
  folder.Write(".index.txt.4242.0.part", "Stormglass NAVTEX index 1\nFA0");
  folder.Write("notes.txt", "mine");
  folder.Write("FA01_20261315T120000Z.txt", "a month that does not exist");
  MessageStore store = Make();
  ASSERT_TRUE(store.Open());
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(folder.Read("notes.txt"), "mine");
}

TEST_F(Store, AFolderThatIsAFileIsReported) {
  folder.Write("taken", "a file");
  MessageStore store(folder / "taken", clock, notifier);
  EXPECT_FALSE(store.Open());
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_NE(notifier.messages[0].find("Cannot use the NAVTEX message folder"), std::string::npos);
}

}  // namespace
