#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "app/picture/FaxFileCheck.h"

TEST(FaxFileCheck, SizeDecidesBeforeLoading) {
  TempFolder folder;
  folder.Write("short.dib", std::string(2047, 'x'));
  folder.Write("enough.dib", std::string(2048, 'x'));
  EXPECT_EQ(CheckFaxFile(folder / "missing.dib"), FaxFileCheck::Missing);
  EXPECT_EQ(CheckFaxFile(folder.path().string()), FaxFileCheck::Missing);  // a folder is no picture
  EXPECT_EQ(CheckFaxFile(folder / "short.dib"), FaxFileCheck::TooShort);
  EXPECT_EQ(CheckFaxFile(folder / "enough.dib"), FaxFileCheck::Loadable);
}

TEST(FaxFileCheck, AnEmptyPictureIsReportedBeforeAnInvalidOne) {
  EXPECT_EQ(JudgeLoadedPicture(0, false), LoadedPicture::Empty);
  EXPECT_EQ(JudgeLoadedPicture(0, true), LoadedPicture::Empty);
  EXPECT_EQ(JudgeLoadedPicture(98, false), LoadedPicture::Invalid);
  EXPECT_EQ(JudgeLoadedPicture(98, true), LoadedPicture::Usable);
}
