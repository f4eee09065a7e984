#include <gtest/gtest.h>

#include "app/CaptureSelection.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"

TEST(CaptureSelection, TheDemodulatorIsTheDefault) {
  MemorySettings s;
  EXPECT_EQ(ReadAudioSource(s).source, CaptureSource::Demodulator);
  const CaptureConfig c = MakeCaptureConfig(s, std::nullopt);
  EXPECT_EQ(c.kind, CaptureConfig::Kind::Demodulator);
  EXPECT_EQ(c.usbId, "1209:5747");
}

TEST(CaptureSelection, StoredSourcesAreRecognisedWithoutRegardToCase) {
  struct Case {
    const char* stored;
    CaptureSource expected;
  } cases[] = {{"DEVICE", CaptureSource::Device},     {"device", CaptureSource::Device},
               {"File", CaptureSource::File},         {"DEMODULATOR", CaptureSource::Demodulator},
               {"radio", CaptureSource::Demodulator}, {"", CaptureSource::Demodulator}};
  for (const Case& c : cases) {
    MemorySettings s;
    s.Write(keys::CaptureSource, c.stored);
    EXPECT_EQ(ReadAudioSource(s).source, c.expected) << c.stored;
  }
}

TEST(CaptureSelection, AChoiceIsWrittenAndReadBack) {
  MemorySettings s;
  const AudioSourceChoice choice{CaptureSource::Device, "USB Audio CODEC", "/rec/old.wav"};
  WriteAudioSource(s, choice);
  EXPECT_EQ(s.Read(keys::CaptureSource), "DEVICE");
  EXPECT_EQ(ReadAudioSource(s), choice);
  const CaptureConfig c = MakeCaptureConfig(s, std::nullopt);
  EXPECT_EQ(c.kind, CaptureConfig::Kind::Device);
  EXPECT_EQ(c.deviceName, "USB Audio CODEC");
}

TEST(CaptureSelection, ARecordingOnTheCommandLineOverridesTheSettings) {
  MemorySettings s;
  WriteAudioSource(s, {CaptureSource::Device, "hw", ""});
  s.Write(keys::DemodulatorUsbId, "0d8c:0014");
  const CaptureConfig c = MakeCaptureConfig(s, std::string("/tmp/demo.wav"));
  EXPECT_EQ(c.kind, CaptureConfig::Kind::File);
  EXPECT_EQ(c.filePath, "/tmp/demo.wav");
  EXPECT_TRUE(c.paced);
  EXPECT_EQ(c.usbId, "0d8c:0014");
  EXPECT_EQ(s.Read(keys::CaptureSource), "DEVICE");  // the settings stay as they were
}

TEST(CaptureSelection, ChoicesThatCannotWorkAreExplained) {
  EXPECT_EQ(CheckAudioSource({CaptureSource::Demodulator, "", ""}), "");
  EXPECT_EQ(CheckAudioSource({CaptureSource::Device, "", ""}), "Choose a sound card input");
  EXPECT_EQ(CheckAudioSource({CaptureSource::File, "hw", ""}), "Choose an audio file");
  EXPECT_EQ(CheckAudioSource({CaptureSource::File, "", "/a.wav"}), "");
}
