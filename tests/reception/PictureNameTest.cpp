#include <gtest/gtest.h>

#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "reception/PictureName.h"
#include "reception/Skew.h"

namespace {
std::tm May17() {
  std::tm t{};
  t.tm_year = 2011 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 17;
  t.tm_wday = 2;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  return t;
}
}  // namespace

TEST(SerialNumber, CountsDownAndWrapsBelowZero) {
  MemorySettings s;
  struct Case {
    const char* stored;
    long next;
  } cases[] = {{nullptr, 99998}, {"99990", 99989}, {"1", 0}, {"0", 99999}, {"junk", 99999},
               {"-7", 99999}, {"-9223372036854775808", 99999}, {"-99999999999999999999", 99999}};
  for (const auto& c : cases) {
    if (c.stored) s.Write(keys::SerialNo, c.stored);
    SerialNumbers n = TakeSerialNumber(s);
    EXPECT_EQ(n.next, c.next) << (c.stored ? c.stored : "(default)");
    EXPECT_EQ(s.ReadLong(keys::SerialNo), c.next);
  }
}

TEST(ReceivedFileName, ManualPictureCarriesTheDate) {
  SerialNumbers n{99998, "99999"};
  EXPECT_EQ(ReceivedFileName("/home/u/nimbusrx/", n, ReceivedKind::Picture, "", May17()),
            "/home/u/nimbusrx/99998 Tuesday, May 17, 2011 14-05-09.dib");
  EXPECT_EQ(ReceivedFileName("/d/", n, ReceivedKind::Text, "", May17()),
            "/d/99998 Tuesday, May 17, 2011 14-05-09.txt");
}

TEST(ReceivedFileName, TimetablePictureCarriesBothSerialsAndTheEntry) {
  SerialNumbers n{99989, "99990"};
  EXPECT_EQ(ReceivedFileName("/d/", n, ReceivedKind::TimetablePicture, "14:05 ROMA;8146.6 @I5",
                             May17()),
            "/d/99989 99990 14-05 ROMA;8146.6 @I5 05-17-2011-14-05.dib");
  EXPECT_EQ(ReceivedFileName("/d/", n, ReceivedKind::TimetablePicture, "a/b\\c", May17()),
            "/d/99989 99990 a-b-c 05-17-2011-14-05.dib");
}

TEST(Skew, StepsOfTwentyWithinLimits) {
  EXPECT_EQ(SkewLeft(8675170), 8675180);
  EXPECT_EQ(SkewLeft(8675180), 8675180);
  EXPECT_EQ(SkewRight(8670070), 8670060);
  EXPECT_EQ(SkewRight(8670060), 8670060);
  EXPECT_EQ(SkewDisplay(8675180), 256);
  EXPECT_EQ(SkewDisplay(8672620), 128);
  EXPECT_EQ(SkewFromDisplay(0), 8670060);
}
