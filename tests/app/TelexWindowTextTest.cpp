#include <gtest/gtest.h>

#include <string>

#include "app/telex/TelexWindowText.h"

namespace {

// What the window shows for `bytes` received one after the other.
wxString Shown(const std::string& bytes) {
  TelexWindowText window;
  wxString text;
  for (unsigned char c : bytes) text += window.Show(c);
  return text;
}

}  // namespace

TEST(TelexWindowText, LineEndsStartOneNewLineEach) {
  struct Case {
    std::string received;
    const wchar_t* shown;
  } cases[] = {
      {"AB\r\nCD", L"AB\nCD"},    // NAVTEX: carriage return, line feed
      {"AB\rCD", L"AB\nCD"},      // telex: carriage return alone
      {"AB\nCD", L"AB\nCD"},      // a line feed alone
      {"AB\n\rCD", L"AB\n\nCD"},  // the other order is two line ends
      {"A\r\r\nB", L"A\n\nB"},    // only the line feed right after one
      {"A\r\n\nB", L"A\n\nB"},    // a second line feed is a line of its own
      {"\n", L"\n"},              // a line feed first of all
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.received), wxString(c.shown)) << c.received;
}

TEST(TelexWindowText, ControlBytesShowAsTheirPictures) {
  EXPECT_EQ(Shown("GALE\a"), wxString(L"GALE\u2407"));  // the bell from telex figures
  EXPECT_EQ(Shown("\x0b"), wxString(L"\u240b"));
  EXPECT_EQ(Shown(std::string(1, '\0')), wxString(L"\u2400"));
  EXPECT_EQ(Shown("\x1f\x7f"), wxString(L"\u241f\u2421"));
  EXPECT_EQ(Shown("\t"), wxString(L"\u2409"));
}

TEST(TelexWindowText, HighBytesAndMarksShowAsThemselves) {
  EXPECT_EQ(Shown("\xfb\xfd\xfe"), wxString(L"\u00fb\u00fd\u00fe"));
  EXPECT_EQ(Shown("\x80\xff"), wxString(L"\u0080\u00ff"));
  EXPECT_EQ(Shown("#*| ~"), wxString("#*| ~"));
}

TEST(TelexWindowText, ANewReceptionForgetsTheCarriageReturnBefore) {
  TelexWindowText window;
  EXPECT_EQ(window.Show('\r'), "\n");
  window.Restart();
  EXPECT_EQ(window.Show('\n'), "\n");
  EXPECT_EQ(window.Show('\r'), "\n");
  EXPECT_EQ(window.Show('\n'), "");
  EXPECT_EQ(window.Show('\n'), "\n");
}
