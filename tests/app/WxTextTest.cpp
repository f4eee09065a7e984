/*
 * Checks that bytes and wxString characters map one to one by value, and that paths survive their
 * own pair of conversions.
 */
#include <gtest/gtest.h>

#include "app/WxText.h"

TEST(WxText, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const wxString text = ToWx(all);
  EXPECT_EQ(text.length(), 256u);
  EXPECT_EQ(text[0xE9].GetValue(), 0xE9u);
  EXPECT_EQ(FromWx(text), all);
}

TEST(WxText, CharactersBeyondOneByteBecomeQuestionMarks) {
  // The literal is split because b is a hex digit and would otherwise extend the escape before it.
  EXPECT_EQ(FromWx(wxString::FromUTF8("a\xe2\x82\xac"
                                      "b")),
            "a?b");
}

TEST(WxText, PathsGoThroughTheFileNameEncoding) {
  EXPECT_EQ(PathFromWx(PathToWx("/home/user/nimbusrx/")), "/home/user/nimbusrx/");
  EXPECT_EQ(PathToWx("/tmp/a b.dib"), "/tmp/a b.dib");
  EXPECT_EQ(PathFromWx(PathToWx("")), "");
}
