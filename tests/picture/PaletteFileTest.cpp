/*
 * Exercises the text form of a colour palette and the files that hold it, covering parsing,
 * formatting, reading and writing. Text tests run a string through Parsed, while file tests write
 * into a temporary folder and compare bytes or status codes. Palettes start from known colours, so
 * an entry that is skipped or wrongly overwritten can be told apart. The last test joins both
 * halves: reading a large file must give the same palette as parsing its first 64 KiB.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "PaletteTestColours.h"
#include "picture/PaletteBuilder.h"
#include "picture/PaletteFile.h"

namespace picture {
namespace {

namespace fs = std::filesystem;

// The filler is 9,9,9 rather than black because black is a normal parse result. An entry the
// parser fails to set then stays visible, as does a write to the marker in entry 255.
Palette Fresh() {
  Palette p;
  p.fill({9, 9, 9});
  p[255] = kUntouched;
  return p;
}

Palette Parsed(std::string_view text) {
  Palette p = Fresh();
  ParsePaletteText(text, p);
  return p;
}

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X's in place with the name it picks, so the pattern has to be a
    // writable string and not a literal.
    std::string pattern = (fs::temp_directory_path() / "palfileXXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PaletteText, AGreyRampIsTheDocumentedBytes) {
  Palette p = Fresh();
  SetGreyRamp(p);
  std::string text = FormatPaletteText(p);
  // Entries 0 to 254 are written, each as three numbers with a comma after each number. Per
  // channel that is 10 values of 2 characters, 90 of 3 and 155 of 4, which makes 910, and three
  // channels make 2730.
  EXPECT_EQ(text.size(), 2730u);
  EXPECT_EQ(text.substr(0, 18), "0,0,0,1,1,1,2,2,2,");
  EXPECT_EQ(text.substr(text.size() - 12), "254,254,254,");
  EXPECT_EQ(text.find_first_not_of("0123456789,"), std::string::npos);
}

// Each row: the file's text and the first entries it gives, then the colour
// of every later entry up to 254.
struct ReadCase {
  std::string name;
  std::string text;
  std::vector<Rgb> first;
  Rgb rest;
};

// A text that ends in a number repeats it to the end, while one that ends in a comma leaves zeros:
// "1,2,3,4" makes entry 1 4,4,4 but "1,2,3,4," makes it 4,0,0. Values keep their low byte, so 257
// gives 1 and -257 gives 255. Huge values do not wrap: 4294967297 gives 255, not 1. The NUL rows
// pass an explicit length because the string would otherwise end at the NUL, and their literals
// are split so that the following digits do not join the octal escape.
const std::vector<ReadCase> kReadCases = {
    {"OneNumber", "5", {}, Grey(5)},
    {"Empty", "", {}, Grey(0)},
    {"ShortEndingInComma", "1,2,3,4,", {{1, 2, 3}, {4, 0, 0}}, Grey(0)},
    {"ShortEndingInNumber", "1,2,3,4", {{1, 2, 3}, {4, 4, 4}}, Grey(4)},
    {"MinusOne", "-1", {}, Grey(255)},
    {"Modulo256", "256,257,511,-256,-255,-257,", {{0, 1, 255}, {0, 1, 255}}, Grey(0)},
    {"HugeNumbers",
     "99999999999999999999,-99999999999999999999,4294967297,",
     {{255, 0, 255}},
     Grey(0)},
    {"HugeNumberRepeated", "12345678901234567890123", {}, Grey(255)},
    {"BlanksAndLineBreaks", " 7,\n8,\t 9,\r\n10,11,12,", {{7, 8, 9}, {10, 11, 12}}, Grey(0)},
    {"TextAfterDigits", "12abc,x34,+5,", {{12, 0, 5}}, Grey(0)},
    {"StopsAtNul",
     std::string("1,2,3,\0"
                 "40,50,60,",
                 16),
     {{1, 2, 3}},
     Grey(0)},
    {"NulFirst",
     std::string("\0"
                 "7",
                 2),
     {},
     Grey(0)},
};

class PaletteReadRows : public testing::TestWithParam<ReadCase> {};

TEST_P(PaletteReadRows, FillsEveryEntryUpTo254) {
  const ReadCase& c = GetParam();
  Palette p = Parsed(c.text);
  for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(p[i], c.first[i]) << "entry " << i;
  // ASSERT stops at the first wrong entry, since one parsing error would otherwise report up to
  // 255 failures.
  for (int i = static_cast<int>(c.first.size()); i <= 254; ++i)
    ASSERT_EQ(p[i], c.rest) << "entry " << i;
  EXPECT_EQ(p[255], kUntouched);
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Reader, PaletteReadRows, testing::ValuesIn(kReadCases),
                         [](const auto& row) { return row.param.name; });

TEST(PaletteText, TextAfterThe765thCommaIsIgnored) {
  Palette p = Fresh();
  // Red rises while blue falls, so swapped channels or shifted entries do not compare equal. The
  // 255 entries of three numbers use up exactly 765 commas, and the appended 1,2,3 is surplus.
  for (int i = 0; i <= 254; ++i) p[i] = {static_cast<uint8_t>(i), 3, static_cast<uint8_t>(254 - i)};
  Palette back = Parsed(FormatPaletteText(p) + "1,2,3,trailing words\n");
  EXPECT_EQ(back, p);
}

TEST(PaletteText, OnlyTheFirst64KiBCount) {
  // "1,2" straddles the limit: only "1," lies inside it.
  std::string text(kPaletteFileReadLimit - 2, ' ');
  text += "1,2";
  Palette p = Parsed(text);
  EXPECT_EQ(p[0], (Rgb{1, 0, 0}));
  EXPECT_EQ(p[254], Grey(0));
  // One byte earlier the whole of "1,2" is read and the 2 repeats.
  text.erase(0, 1);
  p = Parsed(text);
  EXPECT_EQ(p[0], (Rgb{1, 2, 2}));
  EXPECT_EQ(p[254], Grey(2));
}

// Each test gets its own fixture object and so its own empty folder, which is deleted when that
// test ends.
class PaletteFile : public testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(PaletteFile, SavedAndLoadedEntriesMatchExactly) {
  // The fixed seed gives the same colours on every run; entries 0 and 1 are then pinned to the two
  // extremes of the byte range.
  std::mt19937 random(7);
  Palette saved = Fresh();
  for (int i = 0; i <= 254; ++i)
    saved[i] = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                static_cast<uint8_t>(random())};
  saved[0] = Grey(0);
  saved[1] = Grey(255);
  const std::string path = folder.File("chart.pal");
  ASSERT_EQ(WritePaletteFile(path, saved), PaletteFileStatus::kOk);
  EXPECT_EQ(ReadBytes(path), FormatPaletteText(saved));

  Palette loaded;
  loaded.fill({1, 1, 1});
  // This marker differs from the saved palette's entry 255, so loading must neither reset the
  // entry nor copy it from the saved palette.
  loaded[255] = {200, 100, 50};
  ASSERT_EQ(ReadPaletteFile(path, loaded), PaletteFileStatus::kOk);
  for (int i = 0; i <= 254; ++i) ASSERT_EQ(loaded[i], saved[i]) << i;
  EXPECT_EQ(loaded[255], (Rgb{200, 100, 50}));
}

TEST_F(PaletteFile, SavingReplacesAnEarlierFileWhole) {
  const std::string path = folder.File("old.pal");
  // The old file is longer than the 2730 bytes of the new one, so a write that did not cut it off
  // would leave sevens at the end.
  WriteBytes(path, std::string(5000, '7'));
  Palette p = Fresh();
  SetGreyRamp(p);
  ASSERT_EQ(WritePaletteFile(path, p), PaletteFileStatus::kOk);
  EXPECT_EQ(ReadBytes(path).size(), 2730u);
  EXPECT_EQ(fs::directory_iterator(fs::path(path).parent_path())->path(), fs::path(path));
}

TEST_F(PaletteFile, FailuresAreReportedAndChangeNothing) {
  Palette p = Fresh();
  SetGreyRamp(p);
  const Palette before = p;
  EXPECT_EQ(ReadPaletteFile(folder.File("missing.pal"), p), PaletteFileStatus::kOpenError);
  fs::create_directory(folder.File("folder.pal"));
  EXPECT_EQ(ReadPaletteFile(folder.File("folder.pal"), p), PaletteFileStatus::kOpenError);
  EXPECT_EQ(p, before);

  EXPECT_EQ(WritePaletteFile(folder.File("no/such/folder.pal"), p), PaletteFileStatus::kOpenError);
  // The target is an existing folder. Which failure is reported is left open; what counts is that
  // it is not kOk and that the folder survives.
  EXPECT_NE(WritePaletteFile(folder.File("folder.pal"), p), PaletteFileStatus::kOk);
  EXPECT_TRUE(fs::is_directory(folder.File("folder.pal")));
}

TEST_F(PaletteFile, AFullDiskIsAWriteError) {
  // /dev/full accepts the open and refuses every byte; a device is never
  // replaced, so the write goes nowhere and must be reported.
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Palette p = Fresh();
  EXPECT_NE(WritePaletteFile("/dev/full", p), PaletteFileStatus::kOk);
}

TEST_F(PaletteFile, AMegabyteOfGarbageReadsAsItsFirst64KiB) {
  std::mt19937 random(11);
  for (bool withNuls : {false, true}) {
    SCOPED_TRACE(withNuls ? "with NULs" : "without NULs");
    std::string garbage(1 << 20, '\0');
    for (char& c : garbage) {
      c = static_cast<char>(random() & 0xFF);
      // Parsing stops at a NUL, which random bytes contain about once in 256, so one pass has none
      // and reads much further. With NULs turned into commas, 64 KiB holds about 512 commas, fewer
      // than the 765 that end a palette, so the read limit matters.
      if (!withNuls && c == '\0') c = ',';
    }
    const std::string path = folder.File("garbage.pal");
    WriteBytes(path, garbage);
    Palette p = Fresh();
    ASSERT_EQ(ReadPaletteFile(path, p), PaletteFileStatus::kOk);
    EXPECT_EQ(p, Parsed(std::string_view(garbage).substr(0, kPaletteFileReadLimit)));
    EXPECT_EQ(p[255], kUntouched);
  }
}

}  // namespace
}  // namespace picture
