// Whole-file writes: complete under the final name, or nothing changed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "common/FileWrite.h"
#include "support/TempFolder.h"

namespace {

std::size_t EntriesIn(const std::filesystem::path& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// A disk that fills up after the first 1,000 bytes.
ssize_t FullAfterThousandBytes(int fd, const void* bytes, std::size_t count) {
  static thread_local std::size_t written = 0;
  if (written >= 1000) {
    written = 0;  // the next test's file starts afresh
    errno = ENOSPC;
    return -1;
  }
  const std::size_t n = std::min<std::size_t>(count, 1000 - written);
  written += n;
  return ::write(fd, bytes, n);
}

TEST(FileWrite, WritesEveryByteWithTheUsualPermissionsAndLeavesNothingElse) {
  TempFolder folder;
  const std::string bytes(100000, 'x');
  const mode_t mask = ::umask(022);
  const FileWriteResult r = WriteWholeFile(folder / "a.dib", bytes.data(), bytes.size());
  ::umask(mask);
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(folder.Read("a.dib"), bytes);
  EXPECT_EQ(std::filesystem::status(folder / "a.dib").permissions(),
            std::filesystem::perms(0644));
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(FileWrite, ReplacesAnExistingFileWhole) {
  TempFolder folder;
  folder.Write("a.txt", std::string(5000, 'o'));
  ASSERT_TRUE(WriteWholeFile(folder / "a.txt", "new", 3).ok);
  EXPECT_EQ(folder.Read("a.txt"), "new");
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

// A write that fails part way: no file under the final name (or the old one
// untouched), no temporary file left, and the system's reason.
TEST(FileWrite, AFailedWriteLeavesTheTargetAsItWas) {
  TempFolder folder;
  const std::string bytes(5000, 'x');
  const FileWriteResult fresh =
      WriteWholeFile(folder / "new.dib", bytes.data(), bytes.size(), FullAfterThousandBytes);
  EXPECT_FALSE(fresh.ok);
  EXPECT_TRUE(fresh.created);
  EXPECT_EQ(fresh.reason, "No space left on device");
  EXPECT_EQ(EntriesIn(folder.path()), 0u);

  folder.Write("old.dib", "the old picture");
  const FileWriteResult over =
      WriteWholeFile(folder / "old.dib", bytes.data(), bytes.size(), FullAfterThousandBytes);
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(folder.Read("old.dib"), "the old picture");
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(FileWrite, ALinkStaysALinkToTheNewBytes) {
  TempFolder folder;
  folder.Write("real.txt", "old");
  std::filesystem::create_symlink(folder / "real.txt", folder / "link.txt");
  ASSERT_TRUE(WriteWholeFile(folder / "link.txt", "new", 3).ok);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
  EXPECT_EQ(folder.Read("real.txt"), "new");
  EXPECT_EQ(EntriesIn(folder.path()), 2u);
}

TEST(FileWrite, PlacesThatCannotHoldTheFileAreReported) {
  TempFolder folder;
  folder.Write("plain", "a file, not a folder");
  std::filesystem::create_directory(folder / "taken.txt");
  ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
  struct Case {
    std::string path;
    bool created;
    const char* reason;
  } cases[] = {
      {folder / "missing/a.txt", false, "No such file or directory"},
      {folder / "plain/a.txt", false, "Not a directory"},
      {folder / "taken.txt", false, "Is a directory"},
      {folder / "pipe.txt", false, "it is not a regular file"},
  };
  for (const Case& c : cases) {
    const FileWriteResult r = WriteWholeFile(c.path, "abc", 3);
    EXPECT_FALSE(r.ok) << c.path;
    EXPECT_EQ(r.created, c.created) << c.path;
    EXPECT_EQ(r.reason, c.reason) << c.path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.txt"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.txt"));
  EXPECT_EQ(EntriesIn(folder.path()), 3u);
}

}  // namespace
