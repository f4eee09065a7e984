// Ending a fax reception: stopping by hand, the shortest picture kept, the
// serial number, and a working folder that cannot take the picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ReceptionRig.h"
#include "SavedPicture.h"
#include "support/TempFolder.h"
#include "TestBroadcasts.h"
#include "common/SettingsKeys.h"

namespace {

const std::string kPictureName = "99998 Tuesday, May 17, 2011 14-05-09.dib";

class ReceptionEnd : public testing::Test {
 protected:
  ReceptionEnd() {
    std::string error;
    EXPECT_TRUE(WriteRecording(siggen::FaxBroadcast(ShortBroadcast(120, 576), TestChart(200)),
                               recording, error))
        << error;
  }

  // A manual reception at `speed` and `ioc`, fed whole capture blocks until
  // its row counter reaches `rows`.
  void ReceiveRows(ReceptionRig& rig, const char* speed, const char* ioc, unsigned long rows) {
    rig.settings.Write(keys::Speed, speed);
    rig.settings.Write(keys::Ioc, ioc);
    rig.reception.ReadSettings();
    rig.reception.OnFaxReceivefax();
    ASSERT_TRUE(rig.reception.IsReceiving);
    while (rig.reception.decoder.pixy < rows) ASSERT_TRUE(rig.Block());
    // The decoder is deterministic: the counter lands on `rows` at a
    // block's end for the speeds chosen here.
    ASSERT_EQ(rig.reception.decoder.pixy, rows);
  }

  static void ExpectEnded(const ReceptionRig& rig) {
    EXPECT_FALSE(rig.reception.AnyReception());
    EXPECT_TRUE(rig.reception.Stopped);
    EXPECT_FALSE(rig.ui.tickerRunning);
  }

  TempFolder folder;
  const std::string recording = folder / "broadcast.wav";
};

TEST_F(ReceptionEnd, StoppingAHundredRowPictureByHandSavesNinetyEightRowsAndOpensThem) {
  ReceptionRig rig(folder.Prefix(), recording);
  rig.settings.Write(keys::SerialNo, "0");
  ReceiveRows(rig, "120", "576", 100);
  rig.reception.OnFaxStopreceiving();

  ExpectEnded(rig);
  const std::string name = folder.Prefix() + "99999 Tuesday, May 17, 2011 14-05-09.dib";
  EXPECT_EQ(rig.settings.Read(keys::SerialNo), "99999");
  ASSERT_EQ(rig.ui.saved, std::vector<std::string>{name});
  EXPECT_EQ(rig.ui.opened, std::vector<std::string>{name});
  EXPECT_EQ(rig.reception.name, name);
  EXPECT_EQ(rig.reception.Faxlen, 100u);
  EXPECT_EQ(std::filesystem::file_size(name), 126518u);
  const auto picture = ReadSavedPicture(name);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 1280);
  EXPECT_EQ(picture->Height(), 98);
}

// The row counter at the stop decides: five rows and fewer are dropped
// unseen, six make a picture of four.
struct ShortCase {
  const char* speed;
  const char* ioc;
  unsigned long rows;
  bool kept;
};

class ShortReception : public ReceptionEnd, public testing::WithParamInterface<ShortCase> {};

TEST_P(ShortReception, IsKeptFromSixRows) {
  const ShortCase& c = GetParam();
  ReceptionRig rig(folder.Prefix(), recording);
  ReceiveRows(rig, c.speed, c.ioc, c.rows);
  rig.reception.OnFaxStopreceiving();

  ExpectEnded(rig);
  EXPECT_TRUE(rig.ui.failures.empty());
  if (!c.kept) {
    EXPECT_TRUE(rig.ui.saved.empty());
    EXPECT_TRUE(rig.ui.opened.empty());
    EXPECT_EQ(rig.settings.Read(keys::SerialNo), "99999") << "no serial number is used up";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "only the recording is in the folder";
    return;
  }
  ASSERT_EQ(rig.ui.saved, std::vector<std::string>{folder.Prefix() + kPictureName});
  EXPECT_EQ(rig.ui.opened, rig.ui.saved);
  const auto picture = ReadSavedPicture(rig.ui.saved[0]);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Height(), static_cast<int>(c.rows) - 2);
}

INSTANTIATE_TEST_SUITE_P(RowCounts, ShortReception,
                         testing::Values(ShortCase{"120", "576", 0, false},
                                         ShortCase{"120", "576", 2, false},
                                         ShortCase{"60", "288", 5, false},
                                         ShortCase{"60", "576", 6, true}),
                         [](const auto& test) { return "rows" + std::to_string(test.param.rows); });

// Folders nobody can create a file in, root included.
struct UnwritableCase {
  const char* name;
  std::string (*folder)(const TempFolder&);
};

class UnwritableFolder : public ReceptionEnd, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFolder, ReportsThePathAndStillEndsTheReception) {
  const std::string dir = GetParam().folder(folder);
  if (dir.empty()) GTEST_SKIP() << "no such folder on this system";
  ReceptionRig rig(dir, recording);
  ReceiveRows(rig, "120", "576", 10);
  rig.reception.OnFaxStopreceiving();

  ExpectEnded(rig);
  EXPECT_FALSE(rig.reception.Saved);
  EXPECT_TRUE(rig.ui.saved.empty());
  EXPECT_TRUE(rig.ui.opened.empty());
  ASSERT_EQ(rig.ui.failures.size(), 1u);
  EXPECT_NE(rig.ui.failures[0].find(dir + kPictureName), std::string::npos) << rig.ui.failures[0];
  EXPECT_FALSE(std::filesystem::exists(dir + kPictureName));

  // The next reception, into a folder that works, is saved and opened.
  rig.reception.DefDir = folder.Prefix();
  rig.reception.OnFaxReceivefax();
  for (int block = 0; block < 5; ++block) ASSERT_TRUE(rig.Block());
  rig.reception.OnFaxStopreceiving();
  ASSERT_EQ(rig.ui.saved.size(), 1u);
  EXPECT_EQ(rig.ui.opened, rig.ui.saved);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolder,
                         testing::Values(UnwritableCase{"Missing",
                                                        [](const TempFolder& f) {
                                                          return f.Prefix() + "no such folder/";
                                                        }},
                                         UnwritableCase{"PlainFile",
                                                        [](const TempFolder& f) {
                                                          std::ofstream(f / "plain file") << "x";
                                                          return f.Prefix() + "plain file/";
                                                        }},
                                         UnwritableCase{"KernelFolder",
                                                        [](const TempFolder&) {
                                                          return std::filesystem::exists(
                                                                     "/proc/self")
                                                                     ? std::string("/proc/")
                                                                     : std::string();
                                                        }}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// The signal meter needs no audio: the receiver's poll reply goes straight
// to status field 6.
TEST(SignalMeter, ThePollReplyIsShownAsABarOrTheModelName) {
  TempFolder folder;
  ReceptionRig rig(folder.Prefix(), folder / "none.wav");
  rig.reception.RadioType = "IC-PCR1000";
  rig.reception.OnSignalReply("H101\nI17F");
  EXPECT_EQ(rig.ui.status[6], std::string(15, '|'));
  EXPECT_EQ(rig.reception.decoder.SigStr, 430);
  rig.reception.OnSignalReply("\nI12B");
  EXPECT_EQ(rig.ui.status[6], "|||");  // 5 x (0x2B - 41) = 10: up to 19, three bars
  rig.reception.OnSignalReply("G000");  // no reading in it
  EXPECT_EQ(rig.ui.status[6], "IC-PCR1000");
  EXPECT_EQ(rig.reception.decoder.SigStr, 10);
}

}  // namespace
