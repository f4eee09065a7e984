// "TelexBaud" and "TelexShift" as a telex reception reads them: AUTO or a
// number in range; anything else is said once and left automatic.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "reception/TelexRateSettings.h"

namespace {
class MessageRecorder : public INotifier {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};
}  // namespace

TEST(TelexRateSettings, AutoOrANumberInRangeAndAnythingElseIsSaid) {
  struct Case {
    const char* baud;  // nullptr: not in the store
    const char* shift;
    double expectedBaud, expectedShift;
    const char* complaint;  // a word the message must hold, or nullptr for none
  } cases[] = {
      {nullptr, nullptr, 0, 0, nullptr},
      {"AUTO", "AUTO", 0, 0, nullptr},
      {"75", "450", 75, 450, nullptr},
      {"45.45", "850", 45.45, 850, nullptr},
      {"45", "50", 45, 50, nullptr},
      {"100", "1000", 100, 1000, nullptr},
      {"", "", 0, 0, nullptr},
      {"30", "AUTO", 0, 0, "TelexBaud"},
      {"fast", "AUTO", 0, 0, "TelexBaud"},
      {"AUTO", "1200", 0, 0, "TelexShift"},
      {"auto", "AUTO", 0, 0, "TelexBaud"},
      {"101", "49", 0, 0, "TelexShift"},
  };
  for (const Case& c : cases) {
    MemorySettings settings;
    if (c.baud) settings.Write(keys::TelexBaud, c.baud);
    if (c.shift) settings.Write(keys::TelexShift, c.shift);
    MessageRecorder notifier;
    const TelexRateAndShift known = ReadTelexRateAndShift(settings, notifier);
    const std::string name =
        std::string(c.baud ? c.baud : "(none)") + " " + (c.shift ? c.shift : "(none)");
    EXPECT_DOUBLE_EQ(known.baud, c.expectedBaud) << name;
    EXPECT_DOUBLE_EQ(known.shiftHz, c.expectedShift) << name;
    if (!c.complaint) {
      EXPECT_TRUE(notifier.messages.empty()) << name << ": " << notifier.messages.front();
      continue;
    }
    ASSERT_FALSE(notifier.messages.empty()) << name;
    EXPECT_NE(notifier.messages.back().find(c.complaint), std::string::npos)
        << name << ": " << notifier.messages.back();
  }
}
