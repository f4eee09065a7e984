#include <gtest/gtest.h>
#include <wx/debug.h>

#include "support/TempFolder.h"
#include "support/ScopedEnv.h"
#include "app/FileSettings.h"
#include "common/SettingsKeys.h"

namespace {

class FileSettingsTest : public ::testing::Test {
 protected:
  TempFolder home;
  ScopedEnv env{"HOME", home.path().string()};
  std::string File() const { return home.Read(".NIMBUSRX"); }
};

}  // namespace

TEST_F(FileSettingsTest, AFreshStoreGivesTheDefaults) {
  FileSettings s("NIMBUSRX", FileSettings::Access::ReadWrite);
  EXPECT_FALSE(s.Lookup("SSkew"));
  EXPECT_EQ(s.ReadLong(keys::SSkew), 8672620);
  EXPECT_EQ(s.Read(keys::WD), "NOWD");
}

TEST_F(FileSettingsTest, EveryWriteReachesTheFileAtOnce) {
  FileSettings s("NIMBUSRX", FileSettings::Access::ReadWrite);
  s.Write(keys::SSkew, 8670060L);
  EXPECT_NE(File().find("SSkew=8670060"), std::string::npos) << File();
  s.Write(keys::PTX, 10);
  EXPECT_NE(File().find("PTX=10"), std::string::npos) << File();
}

TEST_F(FileSettingsTest, KeyNamesMatchWithoutRegardToCase) {
  FileSettings s("NIMBUSRX", FileSettings::Access::ReadWrite);
  s.Store("SSkew", "1");
  s.Store("sskew", "2");
  EXPECT_EQ(s.Lookup("SSKEW").value_or(""), "2");
  const std::string file = File();
  EXPECT_NE(file.find("SSkew=2"), std::string::npos) << file;  // first spelling kept
  EXPECT_EQ(file.find("sskew"), std::string::npos) << file;
}

TEST_F(FileSettingsTest, ValuesAreBytes) {
  const std::string latin1 =
      "Stra\xdf"
      "e \xe9t\xe9 \x01\x7f\xff";
  {
    FileSettings s("NIMBUSRX", FileSettings::Access::ReadWrite);
    s.Write(keys::RadioStation, latin1);
    EXPECT_NE(File().find("Stra\xdf"
                          "e"),
              std::string::npos);
  }
  FileSettings again("NIMBUSRX", FileSettings::Access::ReadWrite);
  EXPECT_EQ(again.Read(keys::RadioStation), latin1);
}

TEST_F(FileSettingsTest, AwkwardValuesComeBackUnchanged) {
  const std::vector<std::string> values = {"$HOME/nimbusrx/", "  padded  ", "a=b # c ; d",
                                           "back\\slash",     "\"quoted\"", ""};
  {
    FileSettings s("NIMBUSRX", FileSettings::Access::ReadWrite);
    for (std::size_t i = 0; i < values.size(); ++i) s.Store("Key" + std::to_string(i), values[i]);
  }
  FileSettings again("NIMBUSRX", FileSettings::Access::ReadWrite);
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(again.Lookup("Key" + std::to_string(i)).value_or("<none>"), values[i]);
}

TEST_F(FileSettingsTest, TwoHandlesOnOneStoreDoNotUndoEachOther) {
  FileSettings main("NIMBUSRX", FileSettings::Access::ReadWrite);
  FileSettings radio("NIMBUSRX", FileSettings::Access::ReadWrite);
  main.Write(keys::SSkew, 8670060L);
  radio.Write(keys::RadioBFO, "-1500");
  main.Write(keys::Lowpass, 400);
  const std::string file = File();
  EXPECT_NE(file.find("SSkew=8670060"), std::string::npos) << file;
  EXPECT_NE(file.find("RadioBFO=-1500"), std::string::npos) << file;
  EXPECT_NE(file.find("Lowpass=400"), std::string::npos) << file;
  EXPECT_EQ(radio.Read(keys::Lowpass), "400");
}

TEST_F(FileSettingsTest, TheOtherProgramsStoreIsOnlyRead) {
  home.Write(".GALEWATCH", "TimeErr=-37\n");
  FileSettings g("GALEWATCH", FileSettings::Access::ReadOnly);
  EXPECT_TRUE(g.IsReadOnly());
  EXPECT_EQ(g.ReadLong(keys::TimeErr), -37);
  g.Store("TimeErr", "5");
  g.Store("Other", "x");
  EXPECT_EQ(home.Read(".GALEWATCH"), "TimeErr=-37\n");
}

TEST_F(FileSettingsTest, AMissingOtherStoreGivesZero) {
  FileSettings g("GALEWATCH", FileSettings::Access::ReadOnly);
  EXPECT_EQ(g.ReadLong(keys::TimeErr), 0);
  EXPECT_FALSE(std::filesystem::exists(home / ".GALEWATCH"));
}

namespace {
void IgnoreComplaint(const wxString&, int, const wxString&, const wxString&, const wxString&) {}
}  // namespace

TEST_F(FileSettingsTest, AnUnreadableFileGivesTheDefaults) {
  home.Write(".NIMBUSRX", std::string("\x00\xff garbage [[[ =\n=\nCX=\n", 23));
  // The toolkit objects to a line without a key; the receiver reports that
  // on stderr and carries on, so the objection is expected here.
  wxAssertHandler_t previous = wxSetAssertHandler(IgnoreComplaint);
  FileSettings s("NIMBUSRX", FileSettings::Access::ReadWrite);
  wxSetAssertHandler(previous);
  EXPECT_EQ(s.ReadLong(keys::CX), 600);
  EXPECT_EQ(s.ReadLong(keys::CY), 400);
}
