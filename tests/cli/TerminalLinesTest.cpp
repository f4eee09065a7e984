// The received text as lines: each teleprinter line end becomes one line
// break, and nothing else changes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/TerminalLines.h"

namespace {

std::string AsLines(const std::string& received) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  if (out == nullptr) return "(no memory stream)";
  TerminalLines lines(out);
  for (const char c : received) lines.Put(static_cast<unsigned char>(c));
  lines.Finish();
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

struct LinesCase {
  const char* what;
  std::string received;
  std::string printed;
};

TEST(TerminalLines, EachLineEndBreaksTheLineOnce) {
  const LinesCase cases[] = {
      {"telex: carriage return, then the line feed code", "AB\r|CD\r|", "AB\nCD\n"},
      {"NAVTEX: carriage return and line feed", "ZCZC EA01\r\nNNNN\r\n", "ZCZC EA01\nNNNN\n"},
      {"two carriage returns before the line feed", "AB\r\r|CD", "AB\nCD\n"},
      {"a carriage return alone still starts a line", "AB\rCD", "AB\nCD\n"},
      {"a line feed alone is a line break", "AB|CD\nEF", "AB\nCD\nEF\n"},
      {"two line feeds leave an empty line", "AB\r||CD", "AB\n\nCD\n"},
      {"an open last line is ended", "AB", "AB\n"},
      {"a carriage return at the very end", "AB\r", "AB\n"},
      {"a line end at the very end adds nothing", "AB\r|\r", "AB\n"},
      {"lost characters, bell and control marks pass", "A#*\a\v\xfb\r|", "A#*\a\v\xfb\n"},
      {"nothing received prints nothing", "", ""},
  };
  for (const LinesCase& c : cases) EXPECT_EQ(AsLines(c.received), c.printed) << c.what;
}

}  // namespace
