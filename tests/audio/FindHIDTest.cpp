// Finding the demodulator's sound card in fixture copies of /proc/asound.

#include <gtest/gtest.h>

#include <string>

#include "AudioTestSupport.h"
#include "audio/CSoundIn.h"
#include "audio/SoundCards.h"
#include "audio/UsbId.h"

namespace {

// Looks up the sound card in prepared folders instead of the machine's own /proc/asound, so the
// outcome does not depend on the hardware present. The tests climb in three steps: the id setting
// is parsed and spelled in three ways, a card number is picked out of a card list, and then
// FindHID and Open do the whole search. For the last step a CSoundIn gets a RecordingNotifier and
// must be configured with procRoot before it searches. The outcome is read from the return value
// together with the recorded messages.
const std::string kFixtures = std::string(SG_SOURCE_DIR) + "/tests/audio/fixtures/asound/";
constexpr const char* kNotFound = "Error - Stormglass Demodulator not found";
constexpr const char* kCannotRead = "Error - Could not read Hardware file";

struct FormsCase {
  const char* setting;
  const char* kernel;
  const char* hexPrefix;
  const char* deviceName;
};

class UsbIdForms : public testing::TestWithParam<FormsCase> {};

// The three spellings differ in padding and prefix. For 0d8c:0014 the kernel form keeps four
// digits on both sides, the hex form drops leading zeros to give 0xd8c:0x14, and the device name
// form mixes the two as 0d8c:0x14.
TEST_P(UsbIdForms, ThreeTextualFormsComeFromTheSetting) {
  const auto& c = GetParam();
  auto id = UsbId::Parse(c.setting);
  // Stops the test here, because the lines below dereference the optional.
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(id->KernelForm(), c.kernel);
  EXPECT_EQ(id->HexPrefixForm(), c.hexPrefix);
  EXPECT_EQ(id->DeviceNameForm(), c.deviceName);
}

// ABCD:00eF shows that letters come out in lower case. 1:0 shows that short numbers are accepted
// and padded, and that a zero still prints one digit, as 0x0.
INSTANTIATE_TEST_SUITE_P(Table, UsbIdForms,
                         testing::Values(FormsCase{"1209:5747", "1209:5747", "0x1209:0x5747",
                                                   "1209:0x5747"},
                                         FormsCase{"0d8c:0014", "0d8c:0014", "0xd8c:0x14",
                                                   "0d8c:0x14"},
                                         FormsCase{"ABCD:00eF", "abcd:00ef", "0xabcd:0xef",
                                                   "abcd:0xef"},
                                         FormsCase{"1:0", "0001:0000", "0x1:0x0", "0001:0x0"}));

// Between them the rows lack a half, have five digits in one half, hold a letter outside a to f,
// use another separator, or carry the 0x prefix that belongs to the output forms only.
TEST(UsbIdParse, RejectsWhatIsNotVendorColonProduct) {
  for (const char* text : {"", "1209", "1209:", ":5747", "12345:5747", "1209:57470", "12g9:5747",
                           "1209-5747", "0x1209:0x5747"}) {
    EXPECT_FALSE(UsbId::Parse(text).has_value()) << text;
  }
}

struct CardsCase {
  const char* text;
  // The expected card number, or -1 when no USB audio line is found.
  int card;
};

class CardList : public testing::TestWithParam<CardsCase> {};

TEST_P(CardList, FirstUsbAudioLineGivesTheCard) {
  EXPECT_EQ(FirstUsbAudioCard(GetParam().text), GetParam().card);
}

// The last two rows stand on either side of the length limit. "USB-Audio" with its newline is
// exactly 10 characters, so it is not examined; "USB-Audio 1" is 11 and is.
INSTANTIATE_TEST_SUITE_P(
    Table, CardList,
    testing::Values(
        CardsCase{" 0 [Demod]: USB-Audio - D\n   D at usb-1\n", 0},
        CardsCase{" 0 [PCH]: HDA-Intel - H\n   H at 0xf7\n 1 [D]: USB-Audio - D\n   D at usb\n", 1},
        CardsCase{" 0 [PCH]: HDA-Intel - H\n   H at 0xf7\n 1 [X]: HDA-Intel - X\n   X at 1\n"
                  " 2 [D]: USB-Audio - D\n   D at usb\n",
                  2},
        CardsCase{" 0 [PCH]: HDA-Intel - H\n   H at 0xf7\n", -1},
        CardsCase{"", -1},
        // Lines are examined only while more than 10 characters remain.
        CardsCase{" 0 [PCH]: HDA-Intel - H\n   H at 0xf7\nUSB-Audio\n", -1},
        CardsCase{" 0 [PCH]: HDA-Intel - H\n   H at 0xf7\nUSB-Audio 1", 1}));

struct HidCase {
  const char* folder;
  const char* setting;
  const char* message;  // empty: none
};

class FindHIDOnFixtures : public testing::TestWithParam<HidCase> {};

// No PortAudio device carries the id in these tests, so even a found card
// ends in false; what tells the cases apart is the message.
TEST_P(FindHIDOnFixtures, ReportsExactlyTheExpectedMessage) {
  const auto& c = GetParam();
  RecordingNotifier notifier;
  CSoundIn sound(notifier);
  CaptureConfig config;
  // The folder name is appended directly, which is why kFixtures ends in a slash.
  config.procRoot = kFixtures + c.folder;
  config.usbId = c.setting;
  sound.Configure(config);

  EXPECT_FALSE(sound.FindHID());
  EXPECT_EQ(sound.SoundIndex, 0);
  // An empty text means that no message may arrive at all; comparing it as a list would demand one
  // empty message.
  if (std::string(c.message).empty()) {
    EXPECT_TRUE(notifier.messages.empty());
  } else {
    EXPECT_EQ(notifier.messages, std::vector<std::string>{c.message});
  }
}

// A folder that can be read but holds no match gives kNotFound, while a missing file or folder
// gives kCannotRead.
INSTANTIATE_TEST_SUITE_P(
    Table, FindHIDOnFixtures,
    testing::Values(HidCase{"demod_kernel_form", "1209:5747", ""},
                    HidCase{"demod_hex_form", "1209:5747", ""},
                    HidCase{"usb_card_first", "1209:5747", kNotFound},
                    HidCase{"no_usb_card", "1209:5747", kNotFound},
                    HidCase{"usbid_missing", "1209:5747", kCannotRead},
                    HidCase{"no_such_folder", "1209:5747", kCannotRead},
                    // Another id setting: the demodulator's own card no longer matches.
                    HidCase{"demod_kernel_form", "1209:5748", kNotFound},
                    // ...and the other card of that fixture is found instead.
                    HidCase{"usb_card_first", "0d8c:0014", ""}));

TEST(FindHID, MalformedIdSettingIsReportedClearly) {
  RecordingNotifier notifier;
  CSoundIn sound(notifier);
  CaptureConfig config;
  // This folder gives no message with a well-formed id, so the setting alone causes the one
  // expected here.
  config.procRoot = kFixtures + "demod_kernel_form";
  config.usbId = "demodulator";
  sound.Configure(config);
  EXPECT_FALSE(sound.FindHID());
  // Guards the access to the first message below.
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_NE(notifier.messages[0].find("\"demodulator\""), std::string::npos);
}

TEST(FindHID, OpenFailsSilentlyWhenNoDeviceCarriesTheId) {
  RecordingNotifier notifier;
  CSoundIn sound(notifier);
  CaptureConfig config;
  config.procRoot = kFixtures + "demod_kernel_form";
  sound.Configure(config);
  EXPECT_FALSE(sound.Open());
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(sound.stream, nullptr);
  EXPECT_TRUE(sound.bTerminate);  // nothing was started
}

TEST(FindHID, OpenFailsWithTheMessageWhenTheCardIsMissing) {
  RecordingNotifier notifier;
  CSoundIn sound(notifier);
  CaptureConfig config;
  config.procRoot = kFixtures + "usb_card_first";
  sound.Configure(config);
  EXPECT_FALSE(sound.Open());
  EXPECT_EQ(notifier.messages, std::vector<std::string>{kNotFound});
  sound.Close();  // after a failed open there is nothing to close, and nothing to say
  EXPECT_EQ(notifier.messages.size(), 1u);
}

}  // namespace
