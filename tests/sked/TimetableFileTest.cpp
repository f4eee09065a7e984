// Timetable files read and written: line ends, UTC in the file, files the
// schedule editor writes, a failed save, and bytes that are no timetable.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "sked/TimetableEntry.h"
#include "sked/TimetableFile.h"
#include "support/TempFolder.h"

using namespace timetable;
using Entries = std::vector<std::string>;

namespace {

struct ParseCase {
  const char* name;
  std::string bytes;
  Entries entries;
};

TEST(TimetableFile, LinesEndAtLineFeedCarriageReturnLineFeedOrCarriageReturn) {
  const ParseCase cases[] = {
      {"CR LF", "10:00 A;1\r\n11:00 B;2\r\n", {"10:00 A;1", "11:00 B;2"}},
      {"bare LF", "10:00 A;1\n11:00 B;2\n", {"10:00 A;1", "11:00 B;2"}},
      {"lone CR", "10:00 A;1\r11:00 B;2\r", {"10:00 A;1", "11:00 B;2"}},
      {"mixed",
       "10:00 A\n11:00 B\r\n12:00 C\r13:00 D",
       {"10:00 A", "11:00 B", "12:00 C", "13:00 D"}},
      {"no last line end", "10:00 A;1\r\n11:00 B;2", {"10:00 A;1", "11:00 B;2"}},
      {"empty lines", "\r\n\r\n10:00 A\n\n\r\r\n11:00 B\r\n\r\n", {"10:00 A", "11:00 B"}},
      {"CR CR LF", "10:00 A\r\r\n", {"10:00 A"}},
      {"blank line kept", "  \r\n", {"  "}},
      {"NUL bytes dropped", std::string("10:0\0000 A\r\n\0\r\n", 14), {"10:00 A"}},
      {"empty file", "", {}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseTimetable(c.bytes, 0.0f), c.entries) << c.name;
}

TEST(TimetableFile, EntriesAreReadFromUtcAndThoseWithoutValidTimeKeptAsTheyAre) {
  const std::string bytes = "23:15 X;8000.0 @I5\r\nbad line;5\r\n24:00 Y;1\r\n02:00 Z;2\r\n";
  EXPECT_EQ(ParseTimetable(bytes, -10.0f),
            (Entries{"09:15 X;8000.0 @I5", "bad line;5", "24:00 Y;1", "12:00 Z;2"}));
}

TEST(TimetableFile, EntriesAreWrittenInUtcEachLineEndingInCarriageReturnLineFeed) {
  EXPECT_EQ(TimetableBytes({"09:15 X;8000.0 @I5", "bad line;5", "22:00 B;1"}, -10.0f),
            "23:15 X;8000.0 @I5\r\nbad line;5\r\n12:00 B;1\r\n");
  EXPECT_EQ(TimetableBytes({}, -10.0f), "");
}

TEST(TimetableFile, EntryCannotBreakTheFileIntoOtherLines) {
  const std::string bytes =
      TimetableBytes({"", "10:00 A\nB", "11:00 C\rD", std::string("12:00 E\0F", 9)}, 0.0f);
  EXPECT_EQ(bytes, "10:00 A B\r\n11:00 C D\r\n12:00 E F\r\n");
}

// A file as written by the receiver and by the schedule editor, in UTC,
// with a line no time conversion may touch.
const std::string kDefaultSkd =
    "11:30 QAD SURFACE ANALYSIS^NMC;8682.0 @I5\r\n"
    "23:45 PYAA98 SIGNIFICANT WAVE^NMC;12786.0\r\n"
    "00:05 ROMA;8146.6 @I5\r\n"
    "no time here;4610\r\n"
    "17:20 WAVE ANALYSIS^KVM;9982.5 @I2 @I5\r\n";

TEST(TimetableFile, FileComesBackByteForByteAtEveryOffset) {
  const float offsets[] = {0.0f, -10.0f, -9.5f, 4.0f, -5.5f, 3.5f, -5.75f};
  for (const float offset : offsets) {
    EXPECT_EQ(TimetableBytes(ParseTimetable(kDefaultSkd, offset), offset), kDefaultSkd) << offset;
  }
}

TEST(TimetableFile, ScheduleEditorFileIsShownInLocalTimeWithItsStationAndFrequency) {
  TempFolder folder;
  folder.Write("default.skd", kDefaultSkd);
  const TimetableRead read = ReadTimetableFile(folder / "default.skd", 4.0f);
  ASSERT_TRUE(read.opened) << read.reason;
  ASSERT_EQ(read.entries.size(), 5u);
  EXPECT_EQ(read.entries[0], "07:30 QAD SURFACE ANALYSIS^NMC;8682.0 @I5");
  EXPECT_EQ(read.entries[1], "19:45 PYAA98 SIGNIFICANT WAVE^NMC;12786.0");
  EXPECT_EQ(read.entries[2], "20:05 ROMA;8146.6 @I5");
  EXPECT_EQ(read.entries[3], "no time here;4610");
  EXPECT_EQ(GetStn(read.entries[0]), "NMC");
  EXPECT_EQ(EntryHertz(read.entries[4]), 9982500);

  ASSERT_TRUE(WriteSked(folder / "DEFAULT.SKD", read.entries, 4.0f).ok);
  EXPECT_EQ(folder.Read("DEFAULT.SKD"), kDefaultSkd);
}

TEST(TimetableFile, WholeFileIsReadHoweverLong) {
  std::string bytes;
  Entries expected;
  for (int i = 0; i < 4000; ++i) {
    const std::string entry = "12:34 ENTRY NUMBER " + std::to_string(i) + "^ID;8000.0 @I5";
    bytes += entry + "\r\n";
    expected.push_back(entry);
  }
  ASSERT_GT(bytes.size(), 64000u * 2);
  TempFolder folder;
  folder.Write("long.skd", bytes);
  EXPECT_EQ(ReadTimetableFile(folder / "long.skd", 0.0f).entries, expected);
}

TEST(TimetableFile, FileThatCannotBeOpenedIsToldApartFromAnEmptyOne) {
  TempFolder folder;
  folder.Write("empty.skd", "");
  const TimetableRead empty = ReadTimetableFile(folder / "empty.skd", 0.0f);
  EXPECT_TRUE(empty.opened);
  EXPECT_TRUE(empty.entries.empty());

  const std::string unreadable[] = {folder / "missing.skd", folder.path().string(), ""};
  for (const std::string& path : unreadable) {
    const TimetableRead read = ReadTimetableFile(path, 0.0f);
    EXPECT_FALSE(read.opened) << path;
    EXPECT_FALSE(read.reason.empty()) << path;
    EXPECT_TRUE(read.entries.empty()) << path;
  }
}

TEST(TimetableFile, PipeUnderTheNameIsNotWaitedFor) {
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "pipe.skd").c_str(), 0600), 0);
  EXPECT_FALSE(ReadTimetableFile(folder / "pipe.skd", 0.0f).opened);
}

ssize_t DiskFull(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

TEST(TimetableFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
  TempFolder folder;
  folder.Write("old.skd", kDefaultSkd);
  const TimetableWrite write = WriteSked(folder / "old.skd", {"10:00 NEW;1"}, 0.0f, DiskFull);
  EXPECT_FALSE(write.ok);
  EXPECT_NE(write.message.find(folder / "old.skd"), std::string::npos) << write.message;
  EXPECT_NE(write.message.find("No space left on device"), std::string::npos) << write.message;
  EXPECT_EQ(folder.Read("old.skd"), kDefaultSkd);

  const TimetableWrite nowhere = WriteSked(folder / "missing/new.skd", {"10:00 NEW;1"}, 0.0f);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_FALSE(nowhere.message.empty());
}

TEST(TimetableFile, SaveReplacesTheOldFile) {
  TempFolder folder;
  folder.Write("old.skd", kDefaultSkd);
  const TimetableWrite write = WriteSked(folder / "old.skd", {"09:15 X;8000.0 @I5"}, -10.0f);
  EXPECT_TRUE(write.ok) << write.message;
  EXPECT_EQ(folder.Read("old.skd"), "23:15 X;8000.0 @I5\r\n");
}

struct SavePathCase {
  const char* path;
  const char* refusal;  // nullptr: accepted
  const char* saved_as;
};

TEST(TimetableFile, SavePathIsCheckedAndGetsItsExtension) {
  const SavePathCase cases[] = {
      {"", " No File name specified, not saved!", ""},
      {"/tmp/a;b.skd", " invalid characters in file name", ""},
      {"C:/schedule.skd", " invalid characters in file name", ""},
      {"/tmp/schedule", nullptr, "/tmp/schedule.skd"},
      {"/tmp/schedule.skd", nullptr, "/tmp/schedule.skd"},
      {"/tmp/x.skd.old", nullptr, "/tmp/x.skd.old"},
      {".skd", nullptr, ".skd.skd"},
      {"/tmp/schedule.SKD", nullptr, "/tmp/schedule.SKD.skd"},
  };
  for (const SavePathCase& c : cases) {
    const std::optional<std::string> refusal = SavePathRefusal(c.path);
    ASSERT_EQ(refusal.has_value(), c.refusal != nullptr) << c.path;
    if (refusal) {
      EXPECT_EQ(*refusal, c.refusal) << c.path;
    } else {
      EXPECT_EQ(SavePathWithExtension(c.path), c.saved_as);
    }
  }
}

// A megabyte of random bytes, with line ends and timetable-like text mixed in.
std::string Garbage() {
  std::mt19937 random(20240331);
  std::string bytes;
  const std::string pieces[] = {"\r\n", "\n", "\r", "12:34 ", ";", "^", "@I5", "99:99"};
  while (bytes.size() < (1u << 20)) {
    if (random() % 8 == 0) {
      bytes += pieces[random() % 8];
    } else {
      bytes += static_cast<char>(random() % 256);
    }
  }
  return bytes;
}

TEST(TimetableFile, MegabyteOfGarbageGivesCleanEntriesThatSurviveASave) {
  TempFolder folder;
  folder.Write("garbage.skd", Garbage());
  const TimetableRead read = ReadTimetableFile(folder / "garbage.skd", -9.5f);
  ASSERT_TRUE(read.opened);
  ASSERT_FALSE(read.entries.empty());
  for (const std::string& entry : read.entries) {
    ASSERT_FALSE(entry.empty());
    ASSERT_EQ(entry.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
    (void)EntryHertz(entry);
  }
  ASSERT_TRUE(WriteSked(folder / "again.skd", read.entries, -9.5f).ok);
  EXPECT_EQ(ReadTimetableFile(folder / "again.skd", -9.5f).entries, read.entries);
}

}  // namespace
