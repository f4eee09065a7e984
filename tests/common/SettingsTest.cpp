#include <gtest/gtest.h>

#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"

TEST(Settings, MissingKeysReadTheirDefault) {
  MemorySettings s;
  EXPECT_EQ(s.Read(keys::SSkew), "8672620");
  EXPECT_EQ(s.ReadLong(keys::SSkew), 8672620);
  EXPECT_EQ(s.Read(keys::RadioBFO), "-2000");
  EXPECT_EQ(s.ReadLong(keys::RadioBFO), -2000);
  EXPECT_EQ(s.Read(keys::Mru1), "");
}

TEST(Settings, KeyNamesMatchWithoutRegardToCase) {
  MemorySettings s;
  s.Store("sskew", "8670060");
  EXPECT_EQ(s.ReadLong(keys::SSkew), 8670060);
  s.Write(keys::SSkew, 8675180L);
  EXPECT_EQ(s.Lookup("SSKEW").value(), "8675180");
  EXPECT_EQ(s.size(), 1u);
}

TEST(Settings, NonNumericTextReadsAsTheDefaultNumber) {
  MemorySettings s;
  struct Case {
    const char* text;
    long expected;
  } cases[] = {{"12", 12}, {" -7 ", -7}, {"+3", 3}, {"12a", 500}, {"", 500}, {"-", 500}};
  for (const auto& c : cases) {
    s.Store("Lowpass", c.text);
    EXPECT_EQ(s.ReadLong(keys::Lowpass), c.expected) << '"' << c.text << '"';
  }
}

TEST(Settings, ValuesAreKeptAsBytes) {
  MemorySettings s;
  const std::string latin1 = "Stra\xdf" "e \xe9t\xe9";
  s.Write(keys::RadioStation, latin1);
  EXPECT_EQ(s.Read(keys::RadioStation), latin1);
}
